// SPDX-License-Identifier: GPL-3.0-or-later
// The AudioWorklet side of the sound: the engine's Mixer as a small wasm module of its own
// (mixer_worklet.wasm), instantiated here from bytes posted over the port and driven by the main
// module's commands. Times arrive as the main mixer's samples; `offset` (from the page) places
// them on the context's frames, and the first frame this processor renders places those on the
// module's own sample counter. Optionally records what it renders, for the page's tests.
//
// The page may schedule far ahead of the rendering (a run's frames ahead of real time, so that a
// main thread held up cannot make an element late): commands wait here in their order until the
// rendering comes within a quantum of their instant, so the module's voices only ever see what
// they would see had the commands come just in time.
class QuorixMixer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.ex = null;
    this.pending = [];
    this.first = null;
    this.offset = 0;
    this.recording = null;
    this.waiting = [];  // [{m, due}] in arrival order; due in the main mixer's samples
    this.port.onmessage = (e) => this.receive(e.data);
  }

  receive(m) {
    if (m.type === "init") {
      const module = new WebAssembly.Module(m.bytes);
      // The module's few system imports (logging to a file descriptor, exit) have nothing to do here.
      const imports = {};
      for (const i of WebAssembly.Module.imports(module)) (imports[i.module] = imports[i.module] || {})[i.name] = () => 0;
      this.ex = new WebAssembly.Instance(module, imports).exports;
      this.ex._initialize();
      this.ex.qw_init(m.sampleRate);
      for (const p of this.pending) this.apply(p);
      this.pending = [];
      this.port.postMessage({type: "ready"});
    } else if (!this.ex) {
      this.pending.push(m);
    } else {
      this.apply(m);
    }
  }

  apply(m) {
    const ex = this.ex;
    switch (m.type) {
      case "clip": {
        const at = ex.qw_clip(m.id, m.rate, m.samples.length);
        new Float32Array(ex.memory.buffer, at, m.samples.length).set(m.samples);
        break;
      }
      case "forget":
      case "cmd":
        if (!this.holds(m)) this.run(m);
        break;
      // Input cut what the page sent ahead: the commands it numbered after `after` never come due.
      case "cancel": this.waiting = this.waiting.filter((w) => !(w.m.seq > m.after)); break;
      case "probe": this.probe = m.sample; this.probeRound = m.round; this.answerProbe(); break;
      case "offset": this.offset = m.offset; this.placeOffset(); break;
      case "record": this.recording = {samples: new Float32Array(m.frames), count: 0, start: -1}; break;
    }
  }

  // Where the rendering stands, in the main mixer's samples (null before the first quantum).
  renderedMain() {
    return this.first === null ? null : this.ex.qw_rendered() + this.first - this.offset;
  }

  // Queues a command whose instant is more than a quantum beyond the rendering (and any command
  // behind one that waits, which keeps their order); true when it was queued.
  holds(m) {
    const at = m.type === "cmd" && m.sample >= 0 ? (m.kind === 7 && m.request >= 0 ? Math.min(m.sample, m.request) : m.sample) : -1;
    const due = at >= 0 ? at : (this.waiting.length ? this.waiting[this.waiting.length - 1].due : -1);
    const rendered = this.renderedMain();
    if (this.waiting.length === 0 && (rendered === null || due < rendered + 256)) return false;
    this.waiting.push({m, due});
    return true;
  }

  // Before a quantum renders: what falls within it (and a quantum's margin) goes to the module.
  release(frames) {
    const horizon = this.renderedMain() + frames + 128;
    let n = 0;
    while (n < this.waiting.length && this.waiting[n].due < horizon) this.run(this.waiting[n++].m, true);
    if (n) this.waiting.splice(0, n);
  }

  // queued: it waited here (a start placed before a suspended context ran again may be late
  // without the page's lead being short).
  run(m, queued = false) {
    const ex = this.ex;
    switch (m.type) {
      case "forget": ex.qw_forget(m.id); break;
      case "cmd":
        // A start that arrives after its sample was rendered sounds late: the page moves its lead
        // (`ahead`: how far ahead of its frame's instant the start was asked for).
        if (m.kind === 7 && this.first !== null && !queued) {
          const slack = m.sample + this.offset - this.first - ex.qw_rendered();
          if (slack < 0) this.port.postMessage({type: "late", slack, ahead: m.sample - m.request});
        }
        ex.qw_command(m.kind, m.voice, m.sample, m.request, m.value, m.clip);
        break;
    }
  }

  // How many frames ahead of the render position the main mixer's sample lands.
  answerProbe() {
    if (this.probe === undefined || this.first === null) return;
    const slack = this.probe + this.offset - this.first - this.ex.qw_rendered();
    this.probe = undefined;
    this.port.postMessage({type: "probe", slack, round: this.probeRound});
  }

  placeOffset() {
    if (this.ex && this.first !== null) this.ex.qw_set_offset(this.offset - this.first);
  }

  process(inputs, outputs) {
    const channels = outputs[0];
    if (!this.ex || !channels.length) return true;
    if (this.first === null) {
      // The module's sample 0 is this context frame.
      this.first = currentFrame;
      this.placeOffset();
      this.port.postMessage({type: "first", frame: currentFrame});
      this.answerProbe();
    }
    // The context may run quanta without calling us (Chromium does around start-up): the module's
    // sample counter is placed on the context's frames again, so schedules keep their frames.
    const behind = currentFrame - this.first - this.ex.qw_rendered();
    if (behind !== 0) {
      this.first += behind;
      this.placeOffset();
    }
    const frames = channels[0].length;
    if (this.waiting.length) this.release(frames);
    const at = this.ex.qw_render(frames);
    // One view of the block for every quantum (a new one only when the memory grew or moved).
    if (!this.block || this.block.buffer !== this.ex.memory.buffer || this.block.byteOffset !== at || this.block.length !== frames)
      this.block = new Float32Array(this.ex.memory.buffer, at, frames);
    const block = this.block;
    for (const channel of channels) channel.set(block);
    const r = this.recording;
    if (r) {
      if (r.start < 0) r.start = currentFrame;
      const n = Math.min(frames, r.samples.length - r.count);
      r.samples.set(block.subarray(0, n), r.count);
      r.count += n;
      if (r.count === r.samples.length) {
        this.port.postMessage({type: "recorded", start: r.start, samples: r.samples}, [r.samples.buffer]);
        this.recording = null;
      }
    }
    return true;
  }
}

registerProcessor("quorix-mixer", QuorixMixer);
