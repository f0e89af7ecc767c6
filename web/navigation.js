// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's back (the phone's back gesture) does what the screen's Escape does: the options
// page and the band page go back to the menu, the file manager closes, the key screen goes back
// to the menu; only from the menu does back leave the app. One history entry of the page's own
// stands in front of the start page while the trainer runs; back takes it, the engine acts, and
// the entry is put back, except on the menu, where the page goes back once more and leaves.
"use strict";
(() => {
  const isGuard = (state) => !!state && state.quorix === "back";
  let armed = isGuard(history.state);  // a reload keeps the entry it was on
  let escapeUp = null;
  function arm() {
    if (armed) return;
    history.pushState({quorix: "back"}, "");
    armed = true;
  }
  // Put in at the first gesture (a click too: the screen reader's buttons give no pointerdown);
  // browsers may skip entries a page adds before any.
  for (const type of ["pointerdown", "keydown", "click"]) window.addEventListener(type, arm, {capture: true});

  window.addEventListener("popstate", (e) => {
    if (isGuard(e.state)) {
      armed = true;  // forward onto it again
      return;
    }
    armed = false;
    const q = window.quorix;
    const M = q && q.module();
    if (!M || q.stopped() || !M._qx_back) {
      history.back();
      return;
    }
    const what = M._qx_back();
    if (what === 0) {
      history.back();
      return;
    }
    arm();
    if (what === 1) {
      M._qx_redraw_whole();
      q.tick();
      q.requestDraw();
      return;
    }
    // Held for one logic frame: long enough for screens that read the held key, and let go
    // before the next screen's first frame, which must not see it. With a text field focused the
    // first Escape only takes the focus away: a second one then acts.
    if (escapeUp !== null) return;
    let presses = document.activeElement === document.getElementById("ime") ? 2 : 1;
    const press = () => {
      const frames = M._qx_stat(0);
      q.key(1, "Escape");
      const release = () => {
        if (M._qx_stat(0) === frames) {
          escapeUp = setTimeout(release, 1);
          return;
        }
        q.key(0, "Escape");
        escapeUp = --presses > 0 ? setTimeout(press, 30) : null;
      };
      release();
    };
    press();
  });
})();
