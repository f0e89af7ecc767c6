// SPDX-License-Identifier: GPL-3.0-or-later
// The page's MIDI paddles and physical keys. Keyboard-style adapters are matched by
// KeyboardEvent.code, so they work whatever the keyboard layout. Web MIDI is asked for only once
// the learner turns MIDI on; a refusal or a browser without it is said once, and the options
// page's "try again" asks anew. Every note goes in with its age (now - event.timeStamp).
"use strict";
(() => {
  const module = () => (window.quorix && window.quorix.module ? window.quorix.module() : null);
  function physical(down, e) {
    const M = module();
    if (!M) return;
    M.ccall("qx_key_code", "number", ["number", "string", "number", "number"],
            [down ? 1 : 0, e.code || "", e.repeat ? 1 : 0, performance.now() - e.timeStamp]);
  }
  // Capturing on the window: ahead of the page's own key handler, which runs the frame.
  window.addEventListener("keydown", (e) => physical(true, e), true);
  window.addEventListener("keyup", (e) => physical(false, e), true);

  const MODE_SWITCH = [0xB0, 0x00, 0x00];  // makes the adapter send notes
  const attached = new WeakSet();
  function attach(port) {
    if (attached.has(port) || port.state !== "connected") return;
    attached.add(port);
    if (port.type === "output") {
      try { port.send(MODE_SWITCH); } catch (e) { console.warn("Quorix: MIDI mode switch not sent", e); }
      return;
    }
    port.onmidimessage = (m) => {
      const M = module();
      const d = m.data;
      if (!M || !d || d.length < 3) return;
      M._qx_midi(d[0], d[1], d[2], performance.now() - m.timeStamp);
      // The loop may be resting: the note's frame runs now, not at the next touch.
      window.quorix.tick();
    };
  }

  let asked = -1;
  let said = false;
  function sayOnce(text, detail) {
    if (said) return;
    said = true;
    console.warn("Quorix: " + text, detail || "");
  }
  function poll() {
    const M = module();
    if (!M) return;
    const wanted = M._qx_midi_wanted();
    if (!(wanted & 1)) return;
    const attempt = wanted >> 1;
    if (attempt === asked) return;
    asked = attempt;
    if (!navigator.requestMIDIAccess) {
      M._qx_midi_state(3);
      sayOnce("this browser has no Web MIDI; the keyboard and touch still key");
      return;
    }
    M._qx_midi_state(0);
    navigator.requestMIDIAccess().then((access) => {
      said = false;
      M._qx_midi_state(1);
      access.inputs.forEach(attach);
      access.outputs.forEach(attach);
      // Adapters plugged in later.
      access.onstatechange = (e) => attach(e.port);
    }, (err) => {
      M._qx_midi_state(2);
      sayOnce("MIDI was not allowed; the keyboard and touch still key", err);
    });
  }
  setInterval(poll, 500);
})();
