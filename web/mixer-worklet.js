// SPDX-License-Identifier: GPL-3.0-or-later
// The AudioWorklet side of the sound: the engine's Mixer as a small wasm module of its own
// (mixer_worklet.wasm), instantiated here from bytes posted over the port and driven by the main
// module's commands. Times arrive as the main mixer's samples; `offset` (from the page) places
// them on the context's frames, and the first frame this processor renders places those on the
// module's own sample counter. Optionally records what it renders, for the page's tests.
class QuorixMixer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.ex = null;
    this.pending = [];
    this.first = null;
    this.offset = 0;
    this.recording = null;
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
      case "forget": ex.qw_forget(m.id); break;
      case "cmd":
        // A start that arrives after its sample was rendered sounds late: the page moves its lead
        // (`ahead`: how far ahead of its frame's instant the start was asked for).
        if (m.kind === 7 && this.first !== null) {
          const slack = m.sample + this.offset - this.first - ex.qw_rendered();
          if (slack < 0) this.port.postMessage({type: "late", slack, ahead: m.sample - m.request});
        }
        ex.qw_command(m.kind, m.voice, m.sample, m.request, m.value, m.clip);
        break;
      case "probe": this.probe = m.sample; this.probeRound = m.round; this.answerProbe(); break;
      case "offset": this.offset = m.offset; this.placeOffset(); break;
      case "record": this.recording = {samples: new Float32Array(m.frames), count: 0, start: -1}; break;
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
    const at = this.ex.qw_render(frames);
    const block = new Float32Array(this.ex.memory.buffer, at, frames);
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
