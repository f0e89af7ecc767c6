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

// Serves dir; gzip when asked, as a real host would. Resolves to {url, close, bytesSent}.
function serve(dir) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let p = decodeURIComponent(new URL(req.url, "http://x").pathname);
    if (p.endsWith("/")) p += "index.html";
    const file = path.resolve(root, "." + p);
    // Nothing outside the app folder is served.
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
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

module.exports = {serve, launch, openApp};
