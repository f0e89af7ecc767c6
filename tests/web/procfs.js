// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's processes and their CPU time from /proc (Linux), for the scripts that print what
// the web app costs (figures.js, battery.js).
"use strict";
const fs = require("fs");

// The browser's own processes by role, from /proc (Linux): the CPU a phone's battery pays is the
// renderer's and the audio service's (and the GPU process's), not only the page's main thread.
function browserProcesses(browser) {
  const root = browser.process().pid, all = [];
  const children = (pid) => {
    let list = [];
    try {
      list = fs.readFileSync(`/proc/${pid}/task/${pid}/children`, "utf8").trim().split(/\s+/).filter(Boolean).map(Number);
    } catch (e) { /* gone */ }
    for (const c of list) { all.push(c); children(c); }
  };
  all.push(root);
  children(root);
  return all.map((pid) => {
    let cmd = "";
    try { cmd = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").replace(/\0/g, " "); } catch (e) { /* gone */ }
    const type = (cmd.match(/--type=(\S+)/) || [, "browser"])[1];
    const sub = (cmd.match(/--utility-sub-type=(\S+)/) || [, ""])[1];
    const role = type === "utility" && /audio/i.test(sub) ? "audio" : type;
    return {pid, role};
  });
}
function ticks(pid) {
  try {
    const f = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
    const rest = f.slice(f.lastIndexOf(")") + 2).split(" ");
    return Number(rest[11]) + Number(rest[12]);  // utime + stime
  } catch (e) {
    return 0;
  }
}
// The threads of a process: [{tid, name}].
function threads(pid) {
  try {
    return fs.readdirSync(`/proc/${pid}/task`).map(Number).map((tid) => {
      let name = "";
      try { name = fs.readFileSync(`/proc/${pid}/task/${tid}/comm`, "utf8").trim(); } catch (e) { /* gone */ }
      return {tid, name};
    });
  } catch (e) {
    return [];
  }
}
// A thread's utime + stime in clock ticks.
function threadTicks(pid, tid) {
  try {
    const f = fs.readFileSync(`/proc/${pid}/task/${tid}/stat`, "utf8");
    const rest = f.slice(f.lastIndexOf(")") + 2).split(" ");
    return Number(rest[11]) + Number(rest[12]);
  } catch (e) {
    return 0;
  }
}
module.exports = {browserProcesses, ticks, threads, threadTicks};
