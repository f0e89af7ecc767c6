// SPDX-License-Identifier: GPL-3.0-or-later
// A new version: the service worker installs it in the background and waits; the menu then shows
// a "Restart to update" button (only on the menu's main page, so never during a run), which lets
// the new worker take over and starts the page again on it.
"use strict";
(() => {
  if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
  // PageTexts' ids.
  const UPDATE_READY = 3, RESTART = 4;
  const bar = document.getElementById("update");
  let waiting = null, watch = null, restarting = false;

  function text(id) {
    const M = window.quorix && window.quorix.module();
    if (!M) return "";
    const locale = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    return M.UTF8ToString(M.ccall("qx_page_text", "number", ["number", "string"], [id, locale]));
  }

  // Between the menu's full-control and exit buttons, while the exit button is shown.
  function place() {
    const q = window.quorix;
    const above = q && q.module() && !q.stopped() ? q.point("CustomButton") : null;
    const below = above ? q.point("ExitButton") : null;
    if (!below || !waiting) {
      bar.hidden = true;
      return;
    }
    if (bar.hidden) {
      document.getElementById("updateText").textContent = text(UPDATE_READY);
      document.getElementById("updateButton").textContent = text(RESTART);
    }
    bar.style.top = ((above.y + below.y) / 2) + "px";
    bar.hidden = false;
  }

  function ready(worker) {
    if (!navigator.serviceWorker.controller) return;  // the first install: nothing to update
    waiting = worker;
    if (watch === null) watch = setInterval(place, 400);
    place();
  }

  function follow(reg) {
    if (reg.waiting) ready(reg.waiting);
    const track = (w) => w && w.addEventListener("statechange", () => { if (w.state === "installed") ready(w); });
    track(reg.installing);
    reg.addEventListener("updatefound", () => track(reg.installing));
  }

  document.getElementById("updateButton").addEventListener("click", () => {
    if (!waiting) return;
    restarting = true;
    waiting.postMessage({type: "activate"});
  });
  navigator.serviceWorker.addEventListener("controllerchange", () => { if (restarting) location.reload(); });
  navigator.serviceWorker.getRegistration().then((reg) => {
    if (reg) follow(reg);
    else navigator.serviceWorker.ready.then(follow);
  });
  // A page kept open for days looks for a new version when it is shown again.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState !== "visible") return;
    navigator.serviceWorker.getRegistration().then((reg) => reg && reg.update().catch(() => {}));
  });
})();
