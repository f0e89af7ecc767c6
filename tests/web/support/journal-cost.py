# SPDX-License-Identifier: GPL-3.0-or-later
# What the history's two possible journals would make the web app write to IndexedDB per stored
# run: the browser's sync writes every changed file whole, so a WAL file (growing until its
# checkpoint) costs its whole size at each commit, a rollback journal the database's size. Runs
# the history's schema in Python's sqlite3 on a temporary folder; prints KB per run. Used by
# storage-figures.js (no pass or fail).
import os
import sqlite3
import sys
import tempfile

SCHEMA = """CREATE TABLE runs (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, lesson INTEGER NOT NULL,
 range_start INTEGER NOT NULL, range_end INTEGER NOT NULL, speed_level INTEGER NOT NULL, tone_factor REAL NOT NULL,
 word_factor REAL NOT NULL, group_factor REAL NOT NULL, run_seconds INTEGER NOT NULL, sent TEXT NOT NULL,
 copied TEXT NOT NULL, accuracy REAL NOT NULL, noise INTEGER NOT NULL DEFAULT 0, snr_db REAL NOT NULL DEFAULT 0,
 qsb INTEGER NOT NULL DEFAULT 0, qsb_rate_hz REAL NOT NULL DEFAULT 0, qsb_depth_db REAL NOT NULL DEFAULT 0,
 qrm INTEGER NOT NULL DEFAULT 0, qrm_db REAL NOT NULL DEFAULT 0, qrm_offset_hz REAL NOT NULL DEFAULT 0);
CREATE INDEX runs_by_lesson ON runs(lesson, time);"""
INSERT = ("INSERT INTO runs (time, lesson, range_start, range_end, speed_level, tone_factor, word_factor,"
          " group_factor, run_seconds, sent, copied, accuracy) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")


def per_run(folder, mode, text_length, before, runs):
    for f in os.listdir(folder):
        os.remove(os.path.join(folder, f))
    path = os.path.join(folder, "history.sqlite3")
    db = sqlite3.connect(path, isolation_level=None)
    if mode == "wal":
        db.execute("PRAGMA locking_mode=EXCLUSIVE")
    db.execute("PRAGMA journal_mode=" + mode)
    db.executescript(SCHEMA)
    row = (1, 5, 1, 6, 3, 1.0, 1.0, 1.0, 120, "K" * text_length, "K" * text_length, 90.0)
    db.execute("BEGIN")
    for _ in range(before):
        db.execute(INSERT, row)
    db.execute("COMMIT")
    if mode == "wal":
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    seen, written = {}, 0
    for _ in range(runs):
        db.execute(INSERT, row)
        for f in (path, path + "-wal"):
            if os.path.exists(f):
                st = os.stat(f)
                if seen.get(f) != (st.st_mtime_ns, st.st_size):
                    seen[f] = (st.st_mtime_ns, st.st_size)
                    written += st.st_size
    return written / runs / 1024


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 300
    with tempfile.TemporaryDirectory() as folder:
        for text_length in (11, 200):
            for before in (0, 1000, 5000):
                wal = per_run(folder, "wal", text_length, before, runs)
                delete = per_run(folder, "delete", text_length, before, runs)
                print(f"  {text_length:3} characters sent, {before:4} runs stored: WAL {wal:7.1f} KB per run, "
                      f"rollback journal {delete:7.1f} KB per run (mean over {runs} runs)")


main()
