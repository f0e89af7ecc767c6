// SPDX-License-Identifier: GPL-3.0-or-later
// The page's glue: starts the engine (quorix.js) once the data folder is loaded from IndexedDB,
// sizes the canvas, draws the engine's packed draw lists, measures text, delivers touch, mouse,
// keyboard and the hidden input's text with the engine's timing, runs the AudioWorklet mixer, and
// offers the browser services (wake lock, pause, quit, clipboard). window.quorix exposes figures
// and hooks for the end-to-end tests.
"use strict";
(() => {
  const FONT = '"DejaVu Sans", Roboto, "Noto Sans", "Segoe UI", "Droid Sans Fallback", "Noto Sans CJK SC", ' +
               '"PingFang SC", "Hiragino Sans", sans-serif';
  const canvas = document.getElementById("screen");
  const ctx = canvas.getContext("2d", {alpha: false});
  const measurer = document.createElement("canvas").getContext("2d");
  const ime = document.getElementById("ime");
  const hint = document.getElementById("soundHint");
  const t0 = performance.now();
  const figures = {firstDrawMs: -1, audio: null, ticks: 0, animationFrames: 0};
  let M = null;
  let size = {cssW: 1, cssH: 1, pxW: 1, pxH: 1};

  // ---- drawing ----
  const colours = new Map();
  function colour(bits) {
    let c = colours.get(bits);
    if (!c) {
      c = "rgba(" + (bits >>> 24) + "," + ((bits >>> 16) & 255) + "," + ((bits >>> 8) & 255) + "," +
          ((bits & 255) / 255) + ")";
      colours.set(bits, c);
    }
    return c;
  }
  const decoder = new TextDecoder();

  // regions (x, y, w, h, first op, op count each, in the list's pixels) name where the picture
  // changed and which of ops draw there; with none the whole canvas is drawn with all of ops. Outside the regions the canvas keeps the last picture. Each region is
  // drawn under its own rectangle clip: a clip of several rectangles makes the canvas smooth
  // edges differently, and the redrawn pixels would not match the rest.
  function draw(ops, count, texts, textLength, width, height, clear, x, y, regions, regionCount) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    if (regionCount === 0) {
      ctx.fillStyle = "#000";
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      drawPart(ops, count, texts, x, y, 0, 0, width, height, clear);
    } else {
      const r = M.HEAP32, at = regions >> 2;
      for (let k = at; k < at + 6 * regionCount; k += 6)
        drawPart(ops + 4 * r[k + 4], r[k + 5], texts, x, y, r[k], r[k + 1], r[k + 2], r[k + 3], clear);
    }
    if (figures.firstDrawMs < 0) figures.firstDrawMs = performance.now();
  }

  function drawPart(ops, count, texts, x, y, left, top, w, h, clear) {
    const f = M.HEAPF32, u = M.HEAPU32, base = ops >> 2;
    ctx.save();
    ctx.translate(x, y);
    ctx.beginPath();
    ctx.rect(left, top, w, h);
    ctx.clip();
    ctx.fillStyle = colour(clear >>> 0);
    ctx.fillRect(left, top, w, h);
    ctx.textBaseline = "alphabetic";
    let i = 0;
    while (i < count) {
      const op = f[base + i];
      if (op === 1) {
        const n = f[base + i + 1];
        let v = base + i + 2;
        // Consecutive triangles of one colour become one path and one fill. A fan (each triangle
        // sharing the first corner and the last edge of the one before) goes on as one outline:
        // the same winding everywhere, but a fraction of the edges for the rasteriser to smooth.
        let current = -1;
        for (let k = 0; k + 2 < n; k += 3, v += 9) {
          const bits = u[v + 2];
          if (bits !== current) {
            if (current !== -1) ctx.fill();
            ctx.fillStyle = colour(bits);
            ctx.beginPath();
            current = bits;
          } else if (f[v] === f[v - 9] && f[v + 1] === f[v - 8] && f[v + 3] === f[v - 3] && f[v + 4] === f[v - 2]) {
            ctx.lineTo(f[v + 6], f[v + 7]);
            continue;
          }
          if (k > 0) ctx.closePath();
          ctx.moveTo(f[v], f[v + 1]);
          ctx.lineTo(f[v + 3], f[v + 4]);
          ctx.lineTo(f[v + 6], f[v + 7]);
        }
        if (current !== -1) ctx.closePath();
        if (current !== -1) ctx.fill();
        i += 2 + n * 3;
      } else if (op === 2) {
        const at = texts + f[base + i + 5], length = f[base + i + 6];
        ctx.font = f[base + i + 3] + "px " + FONT;
        ctx.fillStyle = colour(u[base + i + 4]);
        const text = decoder.decode(M.HEAPU8.subarray(at, at + length));
        ctx.fillText(text, f[base + i + 1], f[base + i + 2]);
        i += 7;
      } else if (op === 3) {
        ctx.save();
        ctx.beginPath();
        ctx.rect(f[base + i + 1], f[base + i + 2], f[base + i + 3], f[base + i + 4]);
        ctx.clip();
        i += 5;
      } else {
        ctx.restore();
        i += 1;
      }
    }
    ctx.restore();
  }

  function measureWidth(text, px) {
    measurer.font = px + "px " + FONT;
    return measurer.measureText(text).width;
  }
  // Per em, measured at 100 px: 0 ascent, 1 descent, 2 line gap.
  function measureVertical(which) {
    measurer.font = "100px " + FONT;
    const m = measurer.measureText("Hgjy\u00c5\u0419\u4e2d");
    const ascent = (m.fontBoundingBoxAscent || m.actualBoundingBoxAscent || 80) / 100;
    const descent = (m.fontBoundingBoxDescent || m.actualBoundingBoxDescent || 20) / 100;
    return which === 0 ? ascent : which === 1 ? descent : Math.max(0, 1.2 - ascent - descent);
  }

  // ---- size ----
  function measureSize() {
    const r = canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const pxW = Math.max(1, Math.round(r.width * dpr)), pxH = Math.max(1, Math.round(r.height * dpr));
    size = {cssW: Math.max(1, r.width), cssH: Math.max(1, r.height), pxW, pxH, left: r.left, top: r.top};
    if (canvas.width !== pxW) canvas.width = pxW;
    if (canvas.height !== pxH) canvas.height = pxH;
  }
  function resized() {
    measureSize();
    if (M) {
      M._qx_resize(size.cssW, size.cssH, size.pxW, size.pxH);
      runTick();
      requestDraw();
    }
  }

  // ---- the loop ----
  // Animation frames are asked for only when logic frames ran (or the size changed): a page at
  // rest runs nothing at all.
  // Chained timers are held to 4 ms at least after a few links; a short wait starts its timer
  // from a message task instead, which begins a fresh chain, so frames run when they are due.
  // A timer counts whole milliseconds, cut down: the wait is rounded up, since a timer that fires
  // early only finds the frame not yet due and asks again (a spin of wake-ups). Frames for due
  // instants may run early (WebHost), which absorbs the rounding.
  let timer = null, drawPending = false, framesSeen = -1, wake = 0, paused = false, lastAsked = -Infinity;
  let stopped = false;  // another tab took the data over: nothing runs here any more
  // A test's stand-in for a hidden page's throttling: hidden, no wake-up sooner than this after
  // the last.
  let holdMs = 0, lastWake = -Infinity;
  const held = (ms) => (document.visibilityState === "visible" ? ms : Math.max(ms, lastWake + holdMs - performance.now()));
  const hop = new MessageChannel();
  hop.port1.onmessage = (e) => {
    if (e.data.wake === wake) timer = setTimeout(runTick, Math.max(0, Math.ceil(held(e.data.at - performance.now()))));
  };
  function runTick() {
    if (!M || paused || stopped) return;
    if (timer !== null) clearTimeout(timer);
    timer = null;
    wake += 1;
    figures.ticks += 1;
    lastWake = performance.now();
    if (M._qx_listening()) {
      listenHidden();
      return;
    }
    const ms = M._qx_tick();
    if (ms === -2) {
      stopHidden();
      return;
    }
    if (ahead.open && ahead.generated >= ahead.posted) {
      // Shown again, the engine has caught up with what was sent ahead.
      ahead.open = false;
      M._qx_ahead_drained();
    }
    if (ms >= 4 || (ms >= 0 && holdMs > 0 && document.visibilityState !== "visible")) timer = setTimeout(runTick, Math.ceil(held(ms)));
    else if (ms >= 0) hop.port2.postMessage({wake, at: performance.now() + ms});
    // An animation frame costs the browser a frame of its own even when nothing is drawn, so it
    // is asked for when the picture changed; but that question builds the picture, so it is put at
    // most about once per display frame (frames on every tick, a finger held, ask for one anyway).
    const frames = M._qx_stat(0);
    if (frames !== framesSeen && !drawPending) {
      framesSeen = frames;
      const now = performance.now();
      if (now - lastAsked < 16) {
        requestDraw();
      } else {
        lastAsked = now;
        if (M._qx_picture_changed()) requestDraw();
      }
    }
  }
  // ---- screen-off listening ----
  // Hidden with a run sounding, the page keeps the engine's state at real time (what its screen
  // shows when it comes back) and sends the run ahead: it keeps a copy of the module's memory, runs
  // the frames kAheadSeconds ahead, whose commands go to the worklet (which holds each until due),
  // and puts the copy back. Run again over those instants later, the engine schedules the same
  // commands (its clock simulated, as an export's), counted here and not posted twice. So a main
  // thread woken once a minute keeps the sound fed. Input cuts what was sent ahead of the
  // engine's count, and the engine schedules from there itself.
  const kAheadSeconds = 90, kHiddenWakeMs = 30000;
  const ahead = {generated: 0, posted: 0, speculating: false, open: false};
  // Side effects of the frames run ahead are left out: the engine repeats them when it runs those
  // instants for real.
  const quiet = (f) => (...args) => (ahead.speculating ? undefined : f(...args));
  function listenHidden() {
    const ms = M._qx_tick();
    if (ms === -2) {
      stopHidden();
      return;
    }
    const home = {heap: M.HEAPU8.slice(), generated: ahead.generated};
    const writes = window.QuorixStorage.figures().writes;
    ahead.speculating = true;
    let sounding = false;
    try {
      sounding = M._qx_tick_ahead(kAheadSeconds) === 1;
    } finally {
      ahead.speculating = false;
    }
    // A file written while running ahead cannot be taken back: the engine stays ahead then.
    if (window.QuorixStorage.figures().writes === writes) {
      M.HEAPU8.set(home.heap);
      ahead.generated = home.generated;
    }
    if (ahead.posted > ahead.generated) ahead.open = true;
    if (!sounding && M._qx_stop_if_silent()) {
      stopHidden();
      return;
    }
    timer = setTimeout(runTick, Math.ceil(held(sounding ? kHiddenWakeMs : ms >= 0 ? ms : 1000)));
  }
  // Input (or the lock screen's pause): what was sent ahead of the engine's count goes.
  function cutAhead() {
    if (ahead.posted <= ahead.generated) return;
    ahead.posted = ahead.generated;
    if (audio.node) audio.node.port.postMessage({type: "cancel", after: ahead.generated});
  }
  // Every message to the worklet, counted: one the worklet already has from a run ahead is not
  // posted again.
  function post(message, transfer) {
    if (!audio.node) return false;
    ahead.generated += 1;
    if (ahead.generated <= ahead.posted) return false;
    ahead.posted = ahead.generated;
    message.seq = ahead.generated;
    audio.node.port.postMessage(message, transfer || []);
    return true;
  }

  // ---- the lock screen ----
  const mediaSession = navigator.mediaSession;
  function nowPlaying(title) {
    if (!mediaSession) return;
    mediaSession.metadata = title && typeof MediaMetadata === "function" ? new MediaMetadata({title, artist: "Quorix"}) : null;
    mediaSession.playbackState = title ? "playing" : "none";
  }
  function media(play) {
    if (!M || stopped || document.visibilityState === "visible") return;
    if (play) {
      M._qx_media(1);
      paused = false;
      if (audio.ctx) audio.ctx.resume();
    } else {
      // Up to now, the engine's own; then it stops at the next gap.
      M._qx_tick();
      cutAhead();
      M._qx_media(0);
    }
    if (mediaSession) mediaSession.playbackState = play ? "playing" : "paused";
    runTick();
  }
  if (mediaSession) {
    for (const [action, play] of [["play", true], ["pause", false]]) {
      try {
        mediaSession.setActionHandler(action, () => media(play));
      } catch (e) { /* an action this browser does not know */ }
    }
  }

  function requestDraw() {
    if (drawPending) return;
    drawPending = true;
    requestAnimationFrame(() => {
      drawPending = false;
      figures.animationFrames += 1;
      if (M) M._qx_render();
    });
  }

  // ---- input ----
  let primary = null;  // the pointer (first finger) the engine follows
  let lastTouch = null;  // for the latency figure: when the last press came, on the output's clock
  function position(e) {
    const r = canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  }
  function firstGesture() {
    if (audio.ctx && audio.ctx.state !== "running" && !audio.resting) audio.ctx.resume();
  }
  // Every finger of a touch goes to the engine (the first is the pointer there, further fingers
  // squeeze the paddle); a mouse or pen is the one pointer.
  const fingers = new Set();
  const isFinger = (e) => e.pointerType === "touch";
  canvas.addEventListener("pointerdown", (e) => {
    firstGesture();
    lastTouch = {timeStamp: e.timeStamp, handled: performance.now(),
                 output: audio.ctx && audio.ctx.getOutputTimestamp ? audio.ctx.getOutputTimestamp() : null,
                 contextTime: audio.ctx ? audio.ctx.currentTime : 0};
    if (isFinger(e)) {
      fingers.add(e.pointerId);
      canvas.setPointerCapture(e.pointerId);
      M._qx_touch(0, e.pointerId, ...position(e), eventTime(e.timeStamp));
      runTick();
      e.preventDefault();
      return;
    }
    if (primary !== null) return;  // a second mouse or pen is not the pointer
    primary = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    M._qx_pointer(0, ...position(e), eventTime(e.timeStamp));
    runTick();
    e.preventDefault();
  });
  canvas.addEventListener("pointermove", (e) => {
    if (fingers.has(e.pointerId)) {
      M._qx_touch(1, e.pointerId, ...position(e), eventTime(e.timeStamp));
      runTick();
      return;
    }
    if (e.pointerId !== primary && !(primary === null && e.pointerType === "mouse")) return;
    M._qx_pointer(1, ...position(e), eventTime(e.timeStamp));
    runTick();
  });
  const pointerUp = (e) => {
    if (fingers.delete(e.pointerId)) {
      M._qx_touch(2, e.pointerId, ...position(e), eventTime(e.timeStamp));
      runTick();
      return;
    }
    if (e.pointerId !== primary) return;
    primary = null;
    M._qx_pointer(2, ...position(e), eventTime(e.timeStamp));
    runTick();
  };
  canvas.addEventListener("pointerup", pointerUp);
  canvas.addEventListener("pointercancel", pointerUp);
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("wheel", (e) => {
    M._qx_wheel(e.deltaMode === 1 ? e.deltaY * 40 : e.deltaY, eventTime(e.timeStamp));
    runTick();
    e.preventDefault();
  }, {passive: false});
  // No pinch zoom or double-tap zoom on the page.
  document.addEventListener("gesturestart", (e) => e.preventDefault());
  document.addEventListener("touchmove", (e) => e.preventDefault(), {passive: false});

  function mods(e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey || e.metaKey ? 2 : 0) | (e.altKey ? 4 : 0); }
  function keyEvent(down, e) {
    if (!M) return;
    if (down) firstGesture();
    const ctrl = e.ctrlKey || e.metaKey;
    // Ctrl+V comes as the paste event, with the clipboard's text.
    if (ctrl && (e.key === "v" || e.key === "V")) return;
    const used = M.ccall("qx_key", "number", ["number", "string", "number", "number", "number"],
                         [down ? 1 : 0, e.key, mods(e), e.repeat ? 1 : 0, eventTime(e.timeStamp)]);
    runTick();
    // Typed characters still reach the hidden input; the engine's own keys do not reach the page.
    // A focused text field takes the Space as typing (elsewhere it keys the paddle, and must
    // not scroll the page).
    const typing = (document.activeElement === ime || window.QuorixA11y.typingHere()) && e.key.length === 1 && !ctrl;
    if (used && !typing && (e.key.length > 1 || ctrl || e.key === " ")) e.preventDefault();
  }
  document.addEventListener("keydown", (e) => keyEvent(true, e));
  document.addEventListener("keyup", (e) => keyEvent(false, e));
  document.addEventListener("paste", (e) => {
    const text = e.clipboardData ? e.clipboardData.getData("text") : "";
    if (text) M.ccall("qx_text", null, ["number", "string"], [2, text]);
    runTick();
    e.preventDefault();
  });

  // The hidden input: the phone's keyboard and the IME's composition.
  let composing = false;
  function sendText(kind, text) {
    M.ccall("qx_text", null, ["number", "string"], [kind, text]);
    runTick();
  }
  function tapKey(name) {
    for (const down of [1, 0]) M.ccall("qx_key", "number", ["number", "string", "number", "number", "number"], [down, name, 0, 0, 0]);
    runTick();
  }
  ime.addEventListener("compositionstart", () => { composing = true; });
  ime.addEventListener("compositionupdate", (e) => sendText(1, e.data || ""));
  ime.addEventListener("compositionend", (e) => {
    composing = false;
    sendText(1, "");
    if (e.data) sendText(0, e.data);
    ime.value = "";
  });
  ime.addEventListener("input", (e) => {
    if (composing || e.isComposing) return;
    if (e.inputType === "deleteContentBackward") tapKey("Backspace");
    else if (e.inputType === "deleteContentForward") tapKey("Delete");
    else if (e.inputType === "insertLineBreak") tapKey("Enter");
    else if (e.data) sendText(0, e.data);
    ime.value = "";
  });
  function textInput(active, x, y, w, h) {
    // A screen reader's stand-in field types for the engine's itself.
    if (window.QuorixA11y.typingHere()) return;
    if (active) {
      ime.style.left = (size.left + x) + "px";
      ime.style.top = (size.top + y) + "px";
      ime.style.width = Math.max(1, w) + "px";
      ime.style.height = Math.max(1, h) + "px";
      ime.focus({preventScroll: true});
    } else if (document.activeElement === ime) {
      ime.blur();
    }
  }

  // ---- audio ----
  // Main sample s sounds at context frame s + offset. The offset comes from the context's time and
  // the engine's read together, then moves so that a start posted at once still reaches the
  // worklet a margin before its frame renders. The context renders a quantum at a time, and a
  // message may arrive at any moment of one: a round of probes spread over a few dozen
  // milliseconds finds the worst (until then the offset keeps a quantum spare). Due frames run a
  // little ahead of their instants (WebHost), a touch's frame runs at once, and a start is a
  // logic frame after its frame: the engine's own lead for the device, which here is the same
  // margin as the offset's, so the probes count it (a start asked for at its frame's instant, as
  // a sound check's, may begin up to that frame late, where the rendering is). A late start that
  // had the engine's lead moves the offset on.
  const audio = {ctx: null, node: null, offset: null, resting: false, base: 0, lead: 0, probing: null, round: 0, plays: [], late: 0,
                 recorded: null, engineOriginMs: 0};
  const kProbes = 20;
  // For the messages' own jitter.
  const marginFrames = () => Math.round(0.0007 * audio.ctx.sampleRate);
  function sendOffset() {
    audio.offset = audio.base + Math.round(audio.lead * audio.ctx.sampleRate);
    audio.node.port.postMessage({type: "offset", offset: audio.offset});
  }
  function placeAudio() {
    if (!M || !audio.ctx || audio.ctx.state !== "running") return;
    // Read just as the context's time moves on (a quantum has just rendered), so the line from
    // here runs along the render thread's position, not up to a quantum behind it. A few
    // milliseconds of waiting, once per start or resume.
    const rate = audio.ctx.sampleRate, was = audio.ctx.currentTime, until = performance.now() + 8;
    let context = was;
    while (context === was && performance.now() < until) context = audio.ctx.currentTime;
    const engine = M._qx_stat(4);
    audio.base = Math.round((context - engine) * rate);
    audio.lead = (128 + marginFrames()) / rate;
    sendOffset();
    audio.round += 1;
    audio.probing = {left: kProbes, least: Infinity, lead: audio.lead};
    probe();
    M._qx_output_latency(outputDelay());
  }
  function probe() {
    audio.node.port.postMessage({type: "probe", sample: Math.round((M._qx_stat(4) + M._qx_stat(6)) * audio.ctx.sampleRate),
                                 round: audio.round});
  }
  function audioMessage(m) {
    const rate = audio.ctx.sampleRate;
    if (m.type === "recorded") {
      audio.recorded = m;
    } else if (m.type === "probe" && audio.probing && m.round === audio.round) {
      const p = audio.probing;
      p.least = Math.min(p.least, m.slack);
      if (--p.left > 0) {
        setTimeout(probe, 2 + (p.left % 4));
      } else {
        audio.probing = null;
        audio.lead = Math.max(0, p.lead + (marginFrames() - p.least) / rate);
        sendOffset();
      }
    } else if (m.type === "late") {
      audio.late += 1;
      if (m.ahead < Math.round(M._qx_stat(6) * rate)) return;
      audio.lead += (marginFrames() - m.slack) / rate;
      sendOffset();
    }
  }
  // What the context reports between its render position and the speaker.
  function outputDelay() {
    const c = audio.ctx;
    return c ? (c.baseLatency || 0) + (c.outputLatency || 0) : 0;
  }
  // An event's timeStamp on the engine's clock, through the audio output's: what the speaker
  // played at that moment, plus the reported delay, is the frame the context was rendering; the
  // engine time of that frame is the event's. So a start's distance from its event is what the
  // program adds to the device's own delay (the options page shows both). Without a running
  // context, the timeStamp as it is.
  function eventTime(timeStamp) {
    const c = audio.ctx;
    if (!M || !c || c.state !== "running" || audio.offset === null || !c.getOutputTimestamp) return timeStamp;
    const o = c.getOutputTimestamp();
    if (!(o.performanceTime > 0)) return timeStamp;
    const heard = o.contextTime + (timeStamp - o.performanceTime) / 1000;
    return audio.engineOriginMs + 1000 * (heard + outputDelay() - audio.offset / c.sampleRate);
  }
  function audioCommand(kind, voice, sample, request, value, clip) {
    // Starts and stops before the first touch (no sound yet) would all sound at once afterwards.
    if ((kind === 7 || kind === 8) && audio.offset === null) return;
    if (!post({type: "cmd", kind, voice, sample, request, value, clip})) return;
    if (kind === 7) audio.plays.push({voice, frame: sample + audio.offset, request: request + audio.offset, at: performance.now()});
    if (audio.plays.length > 1000) audio.plays.splice(0, 500);
  }
  function audioClip(id, rate, samples) { post({type: "clip", id, rate, samples}, [samples.buffer]); }
  function audioForget(id) { post({type: "forget", id}); }
  // The hint is for a context the browser holds back, not for one asleep at rest.
  function showHint() { hint.hidden = !audio.ctx || audio.ctx.state === "running" || audio.resting; }
  // The engine's rest (10 s with nothing to sound, as the desktop closes its device): the context
  // is suspended, and resumed before the next sound; its clock is placed again when it runs, and
  // the worklet keeps the first start until then (web/mixer-worklet.js).
  function audioRest(resting) {
    audio.resting = resting;
    if (!audio.ctx || stopped || document.visibilityState !== "visible") return;
    if (resting) audio.ctx.suspend();
    else if (audio.ctx.state !== "running") audio.ctx.resume();
  }
  async function openAudio() {
    let c;
    try {
      // 0 asks for the lowest latency the device offers.
      c = new AudioContext({latencyHint: 0});
    } catch (e) {
      c = new AudioContext({latencyHint: "interactive"});
    }
    audio.ctx = c;
    const bytes = fetch("mixer_worklet.wasm").then((r) => r.arrayBuffer());
    await c.audioWorklet.addModule("mixer-worklet.js");
    audio.node = new AudioWorkletNode(c, "quorix-mixer", {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1]});
    audio.node.port.onmessage = (e) => audioMessage(e.data);
    audio.node.port.postMessage({type: "init", bytes: await bytes, sampleRate: c.sampleRate});
    audio.node.connect(c.destination);
    c.addEventListener("statechange", () => { placeAudio(); showHint(); });
    figures.audio = () => ({sampleRate: c.sampleRate, baseLatency: c.baseLatency, outputLatency: c.outputLatency,
                            state: c.state, resting: audio.resting, leadSeconds: audio.lead, probing: audio.probing !== null,
                            lateStarts: audio.late});
    showHint();
    return c.sampleRate;
  }

  // ---- services ----
  let wakeLock = null, wantWakeLock = false;
  async function setWakeLock(on) {
    wantWakeLock = on;
    try {
      if (on && !wakeLock && navigator.wakeLock && document.visibilityState === "visible") {
        wakeLock = await navigator.wakeLock.request("screen");
        wakeLock.addEventListener("release", () => { wakeLock = null; });
      } else if (!on && wakeLock) {
        const w = wakeLock;
        wakeLock = null;
        await w.release();
      }
    } catch (e) {
      console.warn("Quorix: no screen wake lock", e);
    }
  }
  // A hidden page sounds on to the end of what is scheduled (a run's character, never half of
  // one), then the engine stops (tick answers -2): no frames, the sound suspended. Back in view
  // the sound and the frames go on from there, the frames at the clock's time; a copy test leaves
  // the stopped time out of its length.
  function stopHidden() {
    paused = true;
    if (mediaSession) mediaSession.playbackState = "paused";
    if (timer !== null) clearTimeout(timer);
    timer = null;
    wake += 1;
    if (audio.ctx) audio.ctx.suspend();
  }
  document.addEventListener("visibilitychange", () => {
    if (stopped) return;
    const hidden = document.visibilityState !== "visible";
    if (!M) {
      paused = hidden;
      return;
    }
    M._qx_pause(hidden ? 1 : 0);
    if (!hidden) {
      paused = false;
      if (audio.ctx && !audio.resting) audio.ctx.resume();
      requestDraw();
    }
    runTick();
    if (!hidden && wantWakeLock) setWakeLock(true);
  });
  // Another tab took the data over: no frame, sound or write from here on (tabs.js says so).
  function stop() {
    stopped = true;
    if (timer !== null) clearTimeout(timer);
    timer = null;
    wake += 1;
    if (audio.ctx) audio.ctx.suspend();
    textInput(false);
  }
  function quit() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    if (audio.ctx) audio.ctx.close();
    // An installed app may close its window; a tab shows how to start again.
    window.close();
    document.getElementById("ended").hidden = false;
    canvas.hidden = true;
  }
  document.getElementById("restart").addEventListener("click", () => location.reload());
  function copy(text) { if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {}); }

  // ---- word lists ----
  // The word mode's lists are no part of the first download: each is fetched when the trainer
  // first asks for it (words/<lang>.txt, kept offline by the service worker) and put where the
  // trainer reads it; until then the trainer sends groups.
  const WORD_LANGS = ["ru", "uk", "de", "it", "es", "fr", "ja", "pl", "be", "bg", "en"];
  const wordsAsked = new Set();
  function wordsWanted(lang) {
    if (!WORD_LANGS.includes(lang) || wordsAsked.has(lang)) return;
    wordsAsked.add(lang);
    fetch("words/" + lang + ".txt")
      .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error("HTTP " + r.status))))
      .then((bytes) => {
        try { M.FS.mkdir("/words"); } catch (e) { /* there already */ }
        M.FS.writeFile("/words/" + lang + ".txt", new Uint8Array(bytes));
      })
      .catch((e) => { wordsAsked.delete(lang); console.warn("Quorix: no word list for " + lang, e); });
  }

  // ---- start ----
  async function start() {
    measureSize();
    // The audio context's rate is the engine's mixer rate; the module loads meanwhile.
    const rate = openAudio().catch((e) => { console.warn("Quorix: no audio", e); return 48000; });
    const locale = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    let sampleRate = 48000;
    const qx = {
      startNumber: (i) => [size.cssW, size.cssH, size.pxW, size.pxH, sampleRate,
                           typeof navigator.vibrate === "function" ? 1 : 0][i],
      startString: (i) => [locale, navigator.userAgent][i],
      log: (line) => console.log(line),
      soundHint: (text) => { document.getElementById("soundHintText").textContent = text; },
      uprightHint: (text) => { document.getElementById("uprightHintText").textContent = text; },
      measureWidth, measureVertical, draw, audioCommand, audioClip, audioForget,
      textInput: quiet(textInput), copy: quiet(copy), setWakeLock: quiet(setWakeLock), quit: quiet(quit),
      audioRest: quiet(audioRest), vibrate: quiet((ms) => { if (typeof navigator.vibrate === "function") navigator.vibrate(ms); }),
      wordsWanted: quiet(wordsWanted), persist: quiet((request) => window.QuorixStorage.persist(request)),
      nowPlaying: quiet(nowPlaying), inputCame: cutAhead,
      audioFile: window.QuorixFiles,
      offerFile: quiet((id, name, type, bytes) => window.QuorixFiles.offerFile(id, name, type, bytes)),
      pickFile: quiet((id, accept) => window.QuorixFiles.pickFile(id, accept)),
    };
    for (const name of ["log", "soundHint", "uprightHint"]) qx[name] = quiet(qx[name]);
    const announce = window.QuorixA11y.announce;
    window.QuorixA11y.announce = quiet(announce);
    M = await createQuorix({qx, print: (t) => console.log(t), printErr: (t) => console.warn(t)});
    M.qx = qx;
    // One tab at a time owns the data folder (tabs.js); the folder lives in IndexedDB (storage.js).
    await window.QuorixTabs.own(M, locale);
    await window.QuorixStorage.load(M);
    sampleRate = await rate;
    M.callMain([]);
    window.QuorixStorage.started();
    // The list of the page's language is the one most likely wanted: it comes while the learner
    // looks at the menu.
    wordsWanted(locale.slice(0, 2).toLowerCase());
    audio.engineOriginMs = performance.now() - 1000 * M._qx_stat(4);
    placeAudio();
    runTick();
    requestDraw();
    window.addEventListener("resize", resized);
    if (window.visualViewport) window.visualViewport.addEventListener("resize", resized);
  }

  window.quorix = {
    // Times in milliseconds since the navigation started.
    figures: () => ({scriptStartMs: t0, firstDrawMs: figures.firstDrawMs, logicFrames: M ? M._qx_stat(0) : 0,
                     draws: M ? M._qx_stat(2) : 0, drawnShare: M ? M._qx_stat(5) : 0, audio: figures.audio ? figures.audio() : null,
                     ticks: figures.ticks, animationFrames: figures.animationFrames, messages: ahead.posted}),
    audio,
    lastTouch: () => lastTouch,
    // An event's timeStamp on the engine's clock through the audio output's (what the page's own
    // input handlers pass in), for other input sources of the page.
    eventTime: (timeStamp) => eventTime(timeStamp),
    fs: () => M.FS,
    module: () => M,
    // Runs the frames now due: for input that reaches the engine past the handlers here (MIDI).
    tick: () => runTick(),
    redrawWhole: () => { M._qx_redraw_whole(); requestDraw(); },
    soundHint: () => document.getElementById("soundHintText").textContent,
    texts: () => M.UTF8ToString(M._qx_shown_texts()).split("\n").filter((t) => t !== ""),
    // The centre of a shown object, in page coordinates, or null.
    point: (name) => {
      const x = M.ccall("qx_object_point", "number", ["string", "number"], [name, 0]);
      const y = M.ccall("qx_object_point", "number", ["string", "number"], [name, 1]);
      if (Number.isNaN(x)) return null;
      const r = canvas.getBoundingClientRect();
      return {x: r.left + x, y: r.top + y};
    },
    record: (frames) => { audio.recorded = null; audio.node.port.postMessage({type: "record", frames}); },
    stop: () => stop(),
    stopped: () => stopped,
    // A key pressed (down 1) or released (0) by the page itself, as the keyboard's would be.
    key: (down, name) => {
      M.ccall("qx_key", "number", ["number", "string", "number", "number", "number"], [down, name, 0, 0, 0]);
      runTick();
    },
    requestDraw: () => requestDraw(),
    // A hidden page's throttled timers, for the tests: no wake-up sooner than ms after the last.
    holdTimers: (ms) => { holdMs = ms; },
    ahead: () => ({...ahead}),
    media: (play) => media(play),
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("Quorix: no offline copy", e));
  }
  start().catch((e) => console.error("Quorix could not start", e));
})();
