// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the browser tests and the figures script: a static server for the built app on
// 127.0.0.1 (started and stopped by the caller) and the system Chromium, headless, through
// puppeteer-core, with a fresh profile every time.
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

const TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
               ".wasm": "application/wasm", ".png": "image/png", ".webmanifest": "application/manifest+json"};

// Serves dir (or the first of several folders that has the file); gzip when asked, as a real
// host would. Resolves to {url, close}.
function serve(dir) {
  const roots = [].concat(dir).map((d) => path.resolve(d));
  const server = http.createServer((req, res) => {
    let p = decodeURIComponent(new URL(req.url, "http://x").pathname);
    if (p.endsWith("/")) p += "index.html";
    const isFile = (f) => fs.existsSync(f) && fs.statSync(f).isFile();
    // Nothing outside the served folders.
    const file = roots.map((root) => [root, path.resolve(root, "." + p)])
                      .filter(([root, f]) => f.startsWith(root + path.sep) && isFile(f)).map(([, f]) => f)[0];
    if (!file) {
      res.writeHead(404);
      res.end();
      return;
    }
    let body = fs.readFileSync(file);
    const headers = {"Content-Type": TYPES[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache"};
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      body = zlib.gzipSync(body, {level: 9});
      headers["Content-Encoding"] = "gzip";
    }
    res.writeHead(200, headers);
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
    const url = "http://127.0.0.1:" + server.address().port + "/";
    resolve({url, close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); })});
  }));
}

const CHROMIUM = process.env.QUORIX_CHROMIUM || "/usr/bin/chromium";

async function launch({lang = "en-US", extraArgs = []} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quorix-chromium-"));
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                "--lang=" + lang, "--autoplay-policy=no-user-gesture-required", ...extraArgs];
  // Chromium's sandbox cannot start as root; a normal user keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({executablePath: CHROMIUM, headless: true, args,
                                          defaultViewport: null, env: {...process.env, LANGUAGE: lang}});
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

// A page at a phone's size, opened on the app; resolves once the first frame is drawn.
async function openApp(browser, url, {width = 390, height = 844, scale = 2, touch = true, lang} = {}) {
  const page = await browser.newPage();
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => logs.push("page error: " + e.message));
  await page.setViewport({width, height, deviceScaleFactor: scale, isMobile: touch, hasTouch: touch});
  if (lang) {
    await page.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, "languages", {get: () => [l]});
      Object.defineProperty(navigator, "language", {get: () => l});
    }, lang);
  }
  await page.goto(url, {waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  return {page, logs};
}

// For a test file: serves the app folder (or folders) and starts Chromium before its tests, ends both after
// them. The returned object's server and chromium are there once the tests run.
function servedApp(dir) {
  const {before, after} = require("node:test");
  const app = {server: null, chromium: null};
  before(async () => {
    app.server = await serve(dir);
    app.chromium = await launch();
  });
  after(async () => {
    if (app.chromium) await app.chromium.close();
    if (app.server) await app.server.close();
  });
  return app;
}

module.exports = {serve, launch, openApp, servedApp};

// RGBA pixels of an 8-bit RGBA or RGB PNG (what Chromium and the native screenshot write).
function decodePng(buffer) {
  let pos = 8, width = 0, height = 0, colourType = 6;
  const idat = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos), type = buffer.toString("latin1", pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      colourType = data[9];
      if (data[8] !== 8 || (colourType !== 6 && colourType !== 2)) throw new Error("unsupported PNG");
    } else if (type === "IDAT") {
      idat.push(data);
    }
    pos += 12 + length;
  }
  const bpp = colourType === 6 ? 4 : 3, stride = width * bpp;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const out = new Uint8Array(width * height * 4);
  let prev = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = line[x * bpp + k];
      out[(y * width + x) * 4 + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
    prev = line;
  }
  return {width, height, data: out};
}

// The bounding box of the flat-coloured control under (x, y): the most common colour in a small
// window there, flood-filled within a tolerance (text on the control leaves holes, not a new box).
function controlBox(img, x, y, tolerance = 12) {
  const at = (px, py) => (py * img.width + px) * 4;
  const counts = new Map();
  for (let dy = -2; dy <= 2; ++dy) {
    for (let dx = -12; dx <= 12; ++dx) {
      const i = at(x + dx, y + dy);
      const key = (img.data[i] << 16) | (img.data[i + 1] << 8) | img.data[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
  }
  const seed = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0];
  const sr = seed >> 16, sg = (seed >> 8) & 255, sb = seed & 255;
  const like = (i) => Math.abs(img.data[i] - sr) + Math.abs(img.data[i + 1] - sg) + Math.abs(img.data[i + 2] - sb) <= tolerance;
  const seen = new Uint8Array(img.width * img.height);
  const stack = [];
  for (let dy = -2; dy <= 2; ++dy)
    for (let dx = -12; dx <= 12; ++dx) if (like(at(x + dx, y + dy))) stack.push([x + dx, y + dy]);
  const box = {left: x, top: y, right: x, bottom: y};
  while (stack.length) {
    const [px, py] = stack.pop();
    if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
    const k = py * img.width + px;
    if (seen[k] || !like(k * 4)) continue;
    seen[k] = 1;
    box.left = Math.min(box.left, px); box.right = Math.max(box.right, px);
    box.top = Math.min(box.top, py); box.bottom = Math.max(box.bottom, py);
    stack.push([px + 1, py], [px - 1, py], [px, py + 1], [px, py - 1]);
  }
  return box;
}

// A tap (touch start, a short hold, touch end) through the DevTools protocol, as a finger does.
async function tap(page, x, y, holdMs = 40) {
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x, y}]});
  await new Promise((r) => setTimeout(r, holdMs));
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  await cdp.detach();
}

// Taps the centre of a named control of the current screen.
async function tapControl(page, name) {
  const p = await page.waitForFunction((n) => window.quorix.point(n), {timeout: 10000}, name);
  const {x, y} = await p.jsonValue();
  await tap(page, x, y);
}

module.exports.decodePng = decodePng;
module.exports.controlBox = controlBox;
module.exports.tap = tap;
module.exports.tapControl = tapControl;

// For page.evaluateOnNewDocument, before any of the page's scripts: a MIDI adapter with one input
// and one output, handed out only when the page's origin holds the `midi` permission (as the
// browser's own would); "missing": a browser without Web MIDI. standIn.lastPress says when the
// last note-on reached the page's handler, and the output's clock then.
function standInMidi(mode) {
  const sent = [];
  const input = {type: "input", state: "connected", id: "in-1", name: "stand-in paddle", onmidimessage: null};
  const output = {type: "output", state: "connected", id: "out-1", name: "stand-in paddle",
                  send: (data) => sent.push(Array.from(data))};
  window.standIn = {
    sent, asked: 0, lastPress: null,
    note: (status, note, velocity) => {
      if (!input.onmidimessage) return;
      const timeStamp = performance.now(), a = window.quorix && window.quorix.audio.ctx;
      if (velocity > 0) window.standIn.lastPress = {timeStamp, handled: timeStamp, output: a ? a.getOutputTimestamp() : null};
      input.onmidimessage({data: new Uint8Array([status, note, velocity]), timeStamp});
    },
  };
  if (mode === "missing") {
    delete Navigator.prototype.requestMIDIAccess;
    return;
  }
  navigator.requestMIDIAccess = async () => {
    ++window.standIn.asked;
    const permission = await navigator.permissions.query({name: "midi"});
    if (permission.state !== "granted") throw new DOMException("MIDI is not allowed here", "NotAllowedError");
    return {inputs: new Map([[input.id, input]]), outputs: new Map([[output.id, output]]), onstatechange: null};
  };
}

module.exports.standInMidi = standInMidi;
