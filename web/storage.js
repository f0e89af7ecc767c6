// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder (/data) in IndexedDB: loaded before the engine starts, synced after every write
// that finishes a file (a file opened for writing closed, a rename, an unlink, a mkdir or rmdir, a
// truncate), and after a request from the engine (persistData: the engine hears back when a sync
// that started after the request has ended, "saved" only then). Once something has been stored,
// asks the browser to keep the storage persistent and tells the engine what it granted.
// window.QuorixStorage is what app.js and the tests use.
"use strict";
(() => {
  let M = null;
  let running = false, again = false, queued = false;
  let asked = 0, answered = 0;  // the engine's requests: the latest asked for and answered
  let idle = [];  // resolvers of whenIdle()
  let askedPersistence = false;
  const figures = {syncs: 0, failed: 0, lastMs: 0, totalMs: 0, lastBytes: 0, totalBytes: 0, writes: 0};
  let stamps = new Map();  // path -> mtime at the last sync, for the bytes a sync writes

  // The bytes of the files changed since the last sync (IDBFS writes each such file whole).
  function changedBytes() {
    const now = new Map();
    let bytes = 0;
    const walk = (dir) => {
      for (const name of M.FS.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const p = dir + "/" + name, st = M.FS.stat(p);
        if (M.FS.isDir(st.mode)) {
          walk(p);
        } else {
          const t = st.mtime.getTime();
          now.set(p, t);
          if (stamps.get(p) !== t) bytes += st.size;
        }
      }
    };
    try { walk("/data"); } catch (e) { /* a folder went away meanwhile: counted next time */ }
    stamps = now;
    return bytes;
  }

  function requestSync() {
    if (queued) return;
    queued = true;
    // Every write of one engine call (a commit's journal and database) goes in one sync.
    queueMicrotask(() => {
      queued = false;
      if (running) again = true;
      else run();
    });
  }

  function run() {
    running = true;
    const covering = asked, started = performance.now(), bytes = changedBytes();
    M.FS.syncfs(false, (err) => {
      running = false;
      const ms = performance.now() - started;
      figures.syncs += 1;
      figures.lastMs = ms;
      figures.totalMs += ms;
      figures.lastBytes = bytes;
      figures.totalBytes += bytes;
      if (err) {
        figures.failed += 1;
        console.warn("Quorix: saving to IndexedDB failed", err);
      }
      if (covering > answered) {
        answered = covering;
        M._qx_persisted(covering, err ? 0 : 1);
        // The engine hears it in its next frame.
        if (window.quorix) window.quorix.tick();
      }
      if (again) {
        again = false;
        run();
        return;
      }
      window.dispatchEvent(new Event("quorix-synced"));
      const waiting = idle;
      idle = [];
      for (const resolve of waiting) resolve();
    });
  }

  function askPersistence() {
    if (askedPersistence || !navigator.storage || !navigator.storage.persist) return;
    askedPersistence = true;
    navigator.storage.persist().then((granted) => {
      M._qx_storage(granted ? 1 : 0);
      if (window.quorix) window.quorix.tick();
    }, () => {});
  }

  function watchWrites(FS) {
    const inData = (p) => typeof p === "string" && (p === "/data" || p.startsWith("/data/"));
    // A learner's own work (a text, a run) rather than the preferences the first start writes.
    const ownWork = (p) => p.startsWith("/data/quorix/") || p.startsWith("/data/history.");
    const wrap = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function (...args) {
        const result = original.apply(this, args);
        const p = pathOf(args);
        if (inData(p)) {
          figures.writes += 1;
          requestSync();
          if (ownWork(p)) askPersistence();
        }
        return result;
      };
    };
    // Only a file opened for writing (O_WRONLY or O_RDWR) changes anything when it closes.
    wrap("close", (a) => a[0] && a[0].path && (a[0].flags & 3) ? a[0].path : "");
    wrap("rename", (a) => a[1]);
    wrap("unlink", (a) => a[0]);
    wrap("rmdir", (a) => a[0]);
    wrap("mkdir", (a) => a[0]);
    wrap("truncate", (a) => a[0]);
    wrap("ftruncate", (a) => {
      const stream = FS.getStream(a[0]);
      return stream && stream.path ? stream.path : "";
    });
  }

  window.QuorixStorage = {
    // Mounts the folder and loads it from IndexedDB; then every write is watched.
    load: (module) => {
      M = module;
      M.FS.mkdir("/data");
      M.FS.mount(M.FS.filesystems.IDBFS, {}, "/data");
      return new Promise((resolve) => M.FS.syncfs(true, (err) => {
        if (err) console.warn("Quorix: could not load the data folder", err);
        changedBytes();
        watchWrites(M.FS);
        resolve();
      }));
    },
    // Once the engine runs: what the browser says about keeping the storage.
    started: () => {
      if (!navigator.storage || !navigator.storage.persisted) return;
      navigator.storage.persisted().then((granted) => {
        // Granted before: nothing to ask again.
        if (granted) askedPersistence = true;
        M._qx_storage(granted ? 1 : 0);
      }, () => {});
    },
    // The engine's persistData: request numbers rise; the answer names the latest it covers.
    persist: (request) => {
      asked = Math.max(asked, request);
      askPersistence();
      if (running) again = true;
      else requestSync();
    },
    // Resolves when no sync is running or due (before another tab takes the data over).
    whenIdle: () => (running || queued || again) ? new Promise((resolve) => idle.push(resolve)) : Promise.resolve(),
    figures: () => ({...figures}),
  };
})();
