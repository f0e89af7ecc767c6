// SPDX-License-Identifier: GPL-3.0-or-later
// The screen-reader layer: the engine draws its controls on a canvas, which a reader cannot see
// into, so each control of the current screen is also a real element here (a button, a checkbox,
// a switch, an input type=range, a text input), named as the screen names it, in reading order,
// laid over the control's place on the canvas but invisible and letting touches through. The
// engine (src/engine/web/WebAccessibility.cpp) hands over the list whenever something a reader
// hears changed; what the reader does with an element goes back as the same tap or edit a finger
// would make, and the element with the page's focus is the one in the engine's focus ring. A
// live region says what the engine announces: decoded characters (gathered into words when they
// come fast) and the copy test's start, end and accuracy.
"use strict";
window.QuorixA11y = (() => {
  const root = document.createElement("div");
  root.id = "a11y";
  const live = document.createElement("div");
  live.id = "a11yLive";
  live.setAttribute("aria-live", "polite");
  live.setAttribute("role", "status");
  const elements = new Map();  // engine id -> element
  let pending = null, focusedId = 0, syncing = false, keyedAt = -Infinity;

  function attach() {
    if (!root.isConnected) document.body.append(root, live);
  }
  function module() { return window.quorix && window.quorix.module(); }
  function call(name, args, types) {
    const M = module();
    if (!M) return;
    M.ccall(name, "number", types, args);
    window.quorix.tick();
  }
  const activate = (id) => call("qx_a11y_activate", [id], ["number"]);

  function make(c) {
    let el;
    if (c.role === "slider") {
      el = document.createElement("input");
      el.type = "range";
      el.addEventListener("input", () => call("qx_a11y_value", [el.qxId, Number(el.value)], ["number", "number"]));
    } else if (c.role === "textbox") {
      el = document.createElement("input");
      el.type = "text";
      el.autocomplete = "off";
      el.spellcheck = false;
      // Typing here is typing (the page's key glue lets its characters through).
      el.dataset.qxTyping = "1";
      let composing = false;
      const send = () => call("qx_a11y_text", [el.qxId, el.value], ["number", "string"]);
      el.addEventListener("compositionstart", () => { composing = true; });
      el.addEventListener("compositionend", () => { composing = false; send(); });
      el.addEventListener("input", (e) => { if (!composing && !e.isComposing) send(); });
    } else if (c.role === "checkbox" || c.role === "switch") {
      el = document.createElement("input");
      el.type = "checkbox";
      if (c.role === "switch") el.setAttribute("role", "switch");
    } else {
      el = document.createElement("button");
      el.type = "button";
    }
    if (c.role !== "slider" && c.role !== "textbox") {
      el.addEventListener("click", (e) => {
        // The state shown is the engine's, set by the next description.
        e.preventDefault();
        // Enter or Space from the keyboard went to the engine's focus ring already.
        if (performance.now() - keyedAt < 400) return;
        activate(el.qxId);
      });
    }
    el.addEventListener("keydown", (e) => { if (e.key === "Enter" || e.key === " ") keyedAt = performance.now(); });
    el.addEventListener("focus", () => {
      if (!syncing && el.qxId !== focusedId) call("qx_a11y_focus", [el.qxId], ["number"]);
    });
    el.className = "a11yControl";
    el.qxRole = c.role;
    el.qxId = c.id;
    return el;
  }

  function fill(el, c) {
    el.setAttribute("aria-label", c.name);
    if (el.tagName === "BUTTON") el.textContent = c.name;
    if (c.enabled) el.removeAttribute("aria-disabled");
    else el.setAttribute("aria-disabled", "true");
    if (el.type === "checkbox") el.checked = c.checked;
    if (el.type === "range") {
      el.min = String(c.min);
      el.max = String(c.max);
      el.step = c.step > 0 ? String(c.step) : "any";
      el.value = String(c.number);
      el.setAttribute("aria-valuetext", c.value);
    }
    // While the reader types, the field's own text leads (the engine's follows it).
    if (el.type === "text" && el.value !== c.value && document.activeElement !== el) el.value = c.value;
    const canvas = document.getElementById("screen").getBoundingClientRect();
    Object.assign(el.style, {left: canvas.left + c.x + "px", top: canvas.top + c.y + "px",
                             width: Math.max(1, c.w) + "px", height: Math.max(1, c.h) + "px"});
  }

  function apply(d) {
    attach();
    const keep = new Set(d.list.map((c) => c.id));
    for (const [id, el] of elements)
      if (!keep.has(id)) {
        el.remove();
        elements.delete(id);
      }
    const order = [];
    for (const c of d.list) {
      let el = elements.get(c.id);
      if (el && el.qxRole !== c.role) {
        el.remove();
        el = null;
      }
      if (!el) {
        el = make(c);
        elements.set(c.id, el);
      }
      fill(el, c);
      order.push(el);
    }
    // Reading order is document order; moving a focused element would take its focus away.
    const had = document.activeElement;
    let same = root.children.length === order.length;
    for (let i = 0; same && i < order.length; ++i) same = root.children[i] === order[i];
    syncing = true;
    if (!same) root.replaceChildren(...order);
    focusedId = d.focused;
    const want = elements.get(d.focused);
    if (want && document.activeElement !== want) want.focus({preventScroll: true});
    else if (!want && root.contains(had)) had.blur();
    else if (want && had === want && !same) want.focus({preventScroll: true});
    syncing = false;
    nameIme();
  }

  // Decoded characters one at a time while they come slowly; when they come faster than a reader
  // can say them, gathered and said as a word once a pause longer than the gaps between them
  // (a word's gap) follows.
  const FAST_MS = 350;
  let word = "", last = "", lastCharAt = -Infinity, gap = FAST_MS, flushTimer = null;
  function say(text) {
    attach();
    // A fresh node each time: a reader speaks a change, and the same words twice are two changes.
    const p = document.createElement("p");
    p.textContent = text;
    live.replaceChildren(p);
  }
  function flush() {
    if (flushTimer !== null) clearTimeout(flushTimer);
    flushTimer = null;
    if (word.trim()) say(word.trim());
    word = "";
  }
  function character(ch) {
    const now = performance.now(), since = now - lastCharAt;
    lastCharAt = now;
    if (since < 4 * FAST_MS) gap = 0.7 * gap + 0.3 * since;
    if (since >= FAST_MS && !word) {
      say(ch);
      last = ch;
      return;
    }
    // The character said alone just before starts the word it turned out to begin.
    word = (word || last) + ch;
    last = "";
    if (flushTimer !== null) clearTimeout(flushTimer);
    flushTimer = setTimeout(flush, Math.max(250, 1.8 * gap));
  }

  // While the engine's field edits, the page's hidden input (app.js) holds the focus and takes the
  // typing and the IME; a reader meets it there, so it carries the field's name meanwhile.
  const ime = document.getElementById("ime");
  function nameIme() {
    if (!ime || document.activeElement !== ime) return;
    const r = ime.getBoundingClientRect(), x = r.left + r.width / 2, y = r.top + r.height / 2;
    for (const el of elements.values()) {
      const b = el.getBoundingClientRect();
      if (el.qxRole === "textbox" && x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) {
        ime.setAttribute("aria-label", el.getAttribute("aria-label"));
        ime.removeAttribute("aria-hidden");
      }
    }
  }
  if (ime) {
    ime.addEventListener("focus", nameIme);
    ime.addEventListener("blur", () => {
      ime.setAttribute("aria-hidden", "true");
      ime.removeAttribute("aria-label");
    });
  }

  return {
    begin: (version, focused, count) => { pending = {version, focused, count, list: []}; },
    control: (c) => { if (pending) pending.list.push(c); },
    end: () => {
      const d = pending;
      pending = null;
      if (d) apply(d);
    },
    // kind 0: a message, 1: a decoded character.
    announce: (text, kind) => {
      if (kind === 1) character(text);
      else {
        flush();
        say(text);
      }
    },
    // For the tests: what the live region says now.
    spoken: () => live.textContent,
    typingHere: () => !!(document.activeElement && document.activeElement.dataset &&
                         document.activeElement.dataset.qxTyping),
  };
})();
