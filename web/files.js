// SPDX-License-Identifier: GPL-3.0-or-later
// Files for the learner: the history's export offered and an export picked for import, and
// practice audio for the road. The engine's export streams a run's samples here (begin, samples,
// then offer with the sent text); they become Opus in an Ogg file through the browser's WebCodecs
// encoder where it has one, else a 16-bit WAV, and go with the text as a .txt beside it to the
// share sheet (where the browser can share files: phones) or to the downloads. The Ogg pages are
// written here (one logical stream: OpusHead, OpusTags, then the packets a second a page).
"use strict";
(() => {
  const KBPS = 24, CHUNK = 48000, PAGE_PACKETS = 50, MAX_TAG = 60000;
  let file = null;

  const CRC = new Uint32Array(256);
  for (let i = 0; i < 256; i++) {
    let r = i << 24;
    for (let k = 0; k < 8; k++) r = r & 0x80000000 ? (r << 1) ^ 0x04c11db7 : r << 1;
    CRC[i] = r >>> 0;
  }
  // One Ogg page holding whole packets (at most 255 lacing values: the callers keep to it).
  function page(out, type, granule, serial, seq, packets) {
    const lacing = [];
    for (const p of packets) {
      let n = p.length;
      for (; n >= 255; n -= 255) lacing.push(255);
      lacing.push(n);
    }
    const size = 27 + lacing.length + packets.reduce((a, p) => a + p.length, 0);
    const b = new Uint8Array(size), v = new DataView(b.buffer);
    b.set([0x4f, 0x67, 0x67, 0x53, 0, type]);
    v.setUint32(6, granule % 0x100000000, true);
    v.setUint32(10, Math.floor(granule / 0x100000000), true);
    v.setUint32(14, serial, true);
    v.setUint32(18, seq, true);
    b[26] = lacing.length;
    b.set(lacing, 27);
    let at = 27 + lacing.length;
    for (const p of packets) { b.set(p, at); at += p.length; }
    let crc = 0;
    for (let i = 0; i < size; i++) crc = ((crc << 8) ^ CRC[((crc >>> 24) ^ b[i]) & 255]) >>> 0;
    v.setUint32(22, crc, true);
    out.push(b);
  }
  function bytesOf(parts) {
    const text = new TextEncoder();
    const list = parts.map((p) => (typeof p === "string" ? text.encode(p) : p));
    const b = new Uint8Array(list.reduce((a, p) => a + p.length, 0));
    let at = 0;
    for (const p of list) { b.set(p, at); at += p.length; }
    return b;
  }
  const le = (n, bytes) => Uint8Array.from({length: bytes}, (_, i) => (n >>> (8 * i)) & 255);
  // A tag's text cut to what one header page holds, at a character's boundary.
  function tagText(s) {
    const e = new TextEncoder();
    while (e.encode(s).length > MAX_TAG) s = s.slice(0, Math.floor(s.length * 0.9));
    return s;
  }

  function ogg(packets, preSkip, length, title, text) {
    const serial = (Math.random() * 0x100000000) >>> 0, out = [];
    page(out, 2, 0, serial, 0, [bytesOf(["OpusHead", Uint8Array.of(1, 1), le(preSkip, 2), le(48000, 4), le(0, 3)])]);
    const comments = ["TITLE=" + title, "ALBUM=" + title, "LYRICS=" + tagText(text)].map((c) => new TextEncoder().encode(c));
    const tags = [];
    for (const c of comments) tags.push(le(c.length, 4), c);
    page(out, 0, 0, serial, 1, [bytesOf(["OpusTags", le(6, 4), "Quorix", le(comments.length, 4), ...tags])]);
    let granule = preSkip, seq = 2;
    for (let i = 0; i < packets.length; i += PAGE_PACKETS) {
      const some = packets.slice(i, i + PAGE_PACKETS);
      for (const p of some) granule += p.samples;
      const last = i + PAGE_PACKETS >= packets.length;
      // The last page's position ends the stream where the sound ends, not at the padded frame.
      page(out, last ? 4 : 0, last ? preSkip + length : granule, serial, seq++, some.map((p) => p.bytes));
    }
    return bytesOf(out);
  }

  async function opus(f, text) {
    const config = {codec: "opus", sampleRate: f.rate, numberOfChannels: 1, bitrate: KBPS * 1000};
    if (api.noEncoder || typeof AudioEncoder === "undefined" || f.rate !== 48000) return null;
    try {
      if (!(await AudioEncoder.isConfigSupported(config)).supported) return null;
    } catch (e) {
      return null;
    }
    const packets = [];
    let preSkip = 312, failed = null;
    const encoder = new AudioEncoder({
      output: (chunk, meta) => {
        const bytes = new Uint8Array(chunk.byteLength);
        chunk.copyTo(bytes);
        packets.push({bytes, samples: Math.round((chunk.duration * 48000) / 1e6)});
        const d = meta && meta.decoderConfig && meta.decoderConfig.description;
        // The encoder's own OpusHead, where it gives one, says its pre-skip.
        if (d && d.byteLength >= 12) {
          const h = new Uint8Array(d.buffer || d, d.byteOffset || 0, d.byteLength);
          if (String.fromCharCode(...h.subarray(0, 8)) === "OpusHead") preSkip = h[10] | (h[11] << 8);
        }
      },
      error: (e) => { failed = e; },
    });
    encoder.configure(config);
    let at = 0;
    for (const c of f.chunks) {
      const data = new AudioData({format: "f32-planar", sampleRate: f.rate, numberOfFrames: c.length, numberOfChannels: 1,
                                  timestamp: Math.round((at * 1e6) / f.rate), data: c});
      encoder.encode(data);
      data.close();
      at += c.length;
      if (encoder.encodeQueueSize > 16) await new Promise((r) => setTimeout(r, 0));
    }
    await encoder.flush();
    encoder.close();
    if (failed) throw failed;
    return ogg(packets, preSkip, f.length, f.title, text);
  }

  function wav(f) {
    const b = new Uint8Array(44 + 2 * f.length), v = new DataView(b.buffer);
    b.set(bytesOf(["RIFF", le(36 + 2 * f.length, 4), "WAVEfmt ", le(16, 4), le(1, 2), le(1, 2), le(f.rate, 4),
                   le(2 * f.rate, 4), le(2, 2), le(16, 2), "data", le(2 * f.length, 4)]));
    let at = 44;
    for (const c of f.chunks)
      for (let i = 0; i < c.length; i++, at += 2) v.setInt16(at, Math.round(Math.max(-1, Math.min(1, c[i])) * 32767), true);
    return b;
  }

  // The share sheet where files can be shared (after the page's own work the tap's permission may
  // have lapsed: then the downloads), else the downloads.
  async function offerFiles(files, title) {
    const list = files.map((f) => new File([f.bytes], f.name, {type: f.type}));
    if (navigator.share && navigator.canShare && navigator.canShare({files: list})) {
      try {
        await navigator.share({files: list, title});
        api.way = "share";
        return true;
      } catch (e) {
        if (e.name === "AbortError") return false;
      }
    }
    for (const f of list) {
      const a = document.createElement("a");
      a.href = URL.createObjectURL(f);
      a.download = f.name;
      document.body.append(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    }
    api.way = "download";
    return true;
  }

  // The engine's answers go in from here only while this tab owns the data (tabs.js).
  const engine = () => (window.quorix && !window.quorix.stopped() ? window.quorix.module() : null);

  const api = {
    // The bytes of a file for the learner (the history's export): the share sheet or a download.
    offerFile(id, name, type, bytes) {
      offerFiles([{name, type, bytes}], name).then((ok) => ok, () => false).then((ok) => {
        const M = engine();
        if (M) M._qx_file_offered(id, ok ? 1 : 0);
        if (M) window.quorix.tick();
      });
    },
    // The file picker; the chosen file goes to the engine through /tmp, none chosen as -1.
    pickFile(id, accept) {
      const input = document.createElement("input");
      input.type = "file";
      input.accept = accept;
      const answer = (bytes) => {
        const M = engine();
        if (!M) return;
        if (bytes) M.FS.writeFile("/tmp/picked-" + id, new Uint8Array(bytes));
        M._qx_file_picked(id, bytes ? 1 : 0);
        window.quorix.tick();
      };
      input.addEventListener("change", () => {
        const f = input.files && input.files[0];
        if (f) f.arrayBuffer().then(answer, () => answer(null));
        else answer(null);
      });
      input.addEventListener("cancel", () => answer(null));
      api.picker = input;  // tests choose a file through it
      input.click();
    },
    picker: null,
    noEncoder: false,  // tests: as a browser without an Opus encoder
    last: null,        // what the last practice audio was: its name, size, way, times
    way: null,         // how the last file went out: "share" or "download"
    begin(rate, title) {
      file = {rate, title, chunks: [], length: 0, cur: new Float32Array(CHUNK), fill: 0, began: performance.now()};
    },
    samples(s) {
      const f = file;
      for (let i = 0; i < s.length;) {
        const n = Math.min(s.length - i, CHUNK - f.fill);
        f.cur.set(s.subarray(i, i + n), f.fill);
        f.fill += n;
        i += n;
        if (f.fill === CHUNK) {
          f.chunks.push(f.cur);
          f.cur = new Float32Array(CHUNK);
          f.fill = 0;
        }
      }
      f.length += s.length;
    },
    drop() { file = null; },
    async offer(name, text) {
      const f = file;
      file = null;
      let ok = false;
      try {
        if (f.fill) f.chunks.push(f.cur.subarray(0, f.fill));
        const rendered = performance.now();
        api.last = {renderMs: rendered - f.began, seconds: f.length / f.rate};
        let bytes = await opus(f, text), ext = "ogg", type = "audio/ogg";
        if (!bytes) {
          bytes = wav(f);
          ext = "wav";
          type = "audio/wav";
        }
        Object.assign(api.last, {name: name + "." + ext, bytes: bytes.length, encodeMs: performance.now() - rendered});
        ok = await offerFiles([{name: name + "." + ext, type, bytes},
                               {name: name + ".txt", type: "text/plain", bytes: bytesOf([text])}], f.title);
        api.last.way = api.way;
      } catch (e) {
        console.warn("Quorix: no practice audio", e);
      }
      if (api.last) api.last.doneMs = performance.now() - f.began;
      const M = engine();
      if (M) M._qx_practice_audio_done(ok ? 1 : 0);
      if (M) window.quorix.tick();
    },
  };
  window.QuorixFiles = api;
})();
