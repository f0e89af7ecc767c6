// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what storing one copy-test run costs the web app (no pass or fail): with a history of
// 0, 1000 and 5000 runs already in IndexedDB, the bytes each run's sync writes there, the sync's
// time, and the time from the Done tap to the panel's "saved" line, in the system Chromium at a
// phone's size; then what a WAL journal synced after every commit would write instead
// (support/journal-cost.py). Run after scripts/web.sh: node tests/web/storage-figures.js
"use strict";
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const h = require("./harness");

const APP = process.env.QUORIX_WEB_APP || path.join(__dirname, "../../build/web/app");
const PHONE = {width: 412, height: 915};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const RUNS_PER_SIZE = 3;

async function started(page) {
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
}

async function copyTest(page) {
  await h.tapControl(page, "CopyTestButton");
  await page.waitForFunction(() => window.quorix.point("CopyField"), {timeout: 10000});
  await sleep(1500);
  await h.tapControl(page, "CopyField");
  await page.keyboard.type("kmkmm mkkmk");
  const before = await page.evaluate(() => window.QuorixStorage.figures());
  const tapped = Date.now();
  await h.tapControl(page, "CopyDone");
  await page.waitForFunction(() => window.quorix.texts().includes("Saved to your history."), {timeout: 20000, polling: 5});
  const savedMs = Date.now() - tapped;
  const after = await page.evaluate(() => window.QuorixStorage.figures());
  await h.tapControl(page, "Menu");
  return {savedMs, bytes: after.totalBytes - before.totalBytes, syncMs: after.totalMs - before.totalMs, syncs: after.syncs - before.syncs};
}

(async () => {
  const server = await h.serve(APP);
  const chromium = await h.launch();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quorix-store-"));
  try {
    for (const existing of [0, 1000, 5000]) {
      const context = await chromium.browser.createBrowserContext();
      const {page} = await h.openApp(context, server.url, PHONE);
      await page.evaluate(() => new Promise((resolve) => {
        window.addEventListener("quorix-synced", resolve, {once: true});
        window.quorix.fs().writeFile("/data/preferences.ini", "# quorix preferences v1\nsetAnimate=0\n");
      }));
      await page.reload({waitUntil: "load"});
      await started(page);
      if (existing > 0) {
        // The app's own file with one run, grown by copies of it to the wanted size.
        await copyTest(page);
        const bytes = await page.evaluate(() => Array.from(window.quorix.fs().readFile("/data/history.sqlite3")));
        const file = path.join(dir, "history.sqlite3");
        fs.writeFileSync(file, Buffer.from(bytes));
        execFileSync("python3", ["-c",
          "import sqlite3, sys\n" +
          "db = sqlite3.connect(sys.argv[1])\n" +
          "cols = [r[1] for r in db.execute('PRAGMA table_info(runs)') if r[1] != 'id']\n" +
          "for _ in range(int(sys.argv[2]) - 1):\n" +
          "    db.execute('INSERT INTO runs (%s) SELECT %s FROM runs LIMIT 1' % (','.join(cols), ','.join(cols)))\n" +
          "db.commit()", file, String(existing)]);
        const grown = Array.from(fs.readFileSync(file));
        await page.evaluate((b) => new Promise((resolve) => {
          window.addEventListener("quorix-synced", resolve, {once: true});
          window.quorix.fs().writeFile("/data/history.sqlite3", new Uint8Array(b));
        }), grown);
        await page.reload({waitUntil: "load"});
        await started(page);
      }
      const size = await page.evaluate(() => { try { return window.quorix.fs().stat("/data/history.sqlite3").size; } catch (e) { return 0; } });
      const runs = [];
      for (let i = 0; i < RUNS_PER_SIZE; ++i) runs.push(await copyTest(page));
      const mean = (k) => runs.reduce((s, r) => s + r[k], 0) / runs.length;
      console.log(`history of ${String(existing).padStart(4)} runs (${(size / 1024).toFixed(0)} KB): per stored run ` +
                  `${(mean("bytes") / 1024).toFixed(1)} KB to IndexedDB in ${mean("syncs").toFixed(1)} syncs, ` +
                  `${mean("syncMs").toFixed(1)} ms syncing; Done to "saved" ${mean("savedMs").toFixed(0)} ms`);
      await context.close();
    }
    console.log("the same with a WAL journal synced after every commit, against the rollback journal (SQLite's own files):");
    process.stdout.write(execFileSync("python3", [path.join(__dirname, "support/journal-cost.py")]));
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
    await chromium.close();
    await server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
