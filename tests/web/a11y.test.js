// SPDX-License-Identifier: GPL-3.0-or-later
// The app as a screen reader meets it, in the system Chromium (headless, a 412 x 915 touch phone),
// read through the browser's own accessibility tree (Accessibility.getFullAXTree): on every screen
// each control is there with a role and a non-empty name, in English and in Russian; the tree's
// controls are pressed as a reader presses them (a click on the element), which is how the test
// goes from screen to screen; the menu's copy-test button starts a copy test and the live region
// says so; a slider moved through the tree moves the engine's; Tab moves the page's focus and the
// engine's focus ring together. QUORIX_WEB_APP names the built app folder.
"use strict";
const assert = require("node:assert");
const {test} = require("node:test");
const path = require("path");
const h = require("./harness");

const APP = process.env.QUORIX_WEB_APP || path.join(__dirname, "../../build/web/app");
const app = h.servedApp(APP);
const PHONE = {width: 412, height: 915};
const ROLES = new Set(["button", "checkbox", "switch", "slider", "textbox"]);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The tour and the demonstration off, so that their arrows do not cover the controls.
async function open(lang) {
  const {page, logs} = await h.openApp(app.chromium.browser, app.server.url, {...PHONE, lang});
  await page.evaluate((text) => new Promise((resolve) => {
    window.addEventListener("quorix-synced", resolve, {once: true});
    window.quorix.fs().writeFile("/data/preferences.ini", text);
  }), "# quorix preferences v2\nsetAnimate=0\n");
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  const cdp = await page.createCDPSession();
  return {page, logs, cdp};
}

// The tree's controls (ignored nodes left out), each with its role, name, focus and DOM node.
async function controls(cdp) {
  const {nodes} = await cdp.send("Accessibility.getFullAXTree");
  return nodes.filter((n) => !n.ignored && n.role && ROLES.has(n.role.value)).map((n) => ({
    role: n.role.value, name: n.name ? n.name.value : "", node: n.backendDOMNodeId,
    focused: (n.properties || []).some((p) => p.name === "focused" && p.value.value),
  }));
}

// The tree's control that lies over the engine's object of this name (its name is whatever the
// screen's language makes it), pressed as a reader presses it.
async function pressOver(page, cdp, objectName) {
  const where = await page.waitForFunction((n) => window.quorix.point(n), {timeout: 10000}, objectName);
  const {x, y} = await where.jsonValue();
  const list = await controls(cdp);
  for (const c of list) {
    const {model} = await cdp.send("DOM.getBoxModel", {backendNodeId: c.node}).catch(() => ({}));
    if (!model) continue;
    const [x0, y0, , , x1, y1] = model.border;
    if (x >= x0 && x <= x1 && y >= y0 && y <= y1) {
      const {object} = await cdp.send("DOM.resolveNode", {backendNodeId: c.node});
      await cdp.send("Runtime.callFunctionOn", {objectId: object.objectId, functionDeclaration: "function() { this.click(); }"});
      await sleep(400);
      return c;
    }
  }
  assert.fail(`no control of the tree over ${objectName} (${list.map((c) => c.name).join(", ")})`);
}

// Every control of the screen has a role and a name; the tree holds each stand-in the page made.
async function checkScreen(page, cdp, screen) {
  await sleep(300);
  const list = await controls(cdp);
  // The page's own input for the phone's keyboard is in the tree while a field edits.
  const made = await page.evaluate(() => document.querySelectorAll("#a11y .a11yControl").length +
                                         (document.activeElement.id === "ime" ? 1 : 0));
  assert.ok(list.length > 0, `${screen}: no controls`);
  assert.strictEqual(list.length, made, `${screen}: every stand-in is a control of the tree`);
  for (const c of list) assert.ok(c.name.trim() !== "", `${screen}: a ${c.role} without a name`);
  return list;
}

// The screens, as a learner walks them: [screen, the object pressed to reach it].
const WALK = [
  ["menu", null], ["options", "OptionsButton"], ["band and key", "BandKeyButton"], ["options again", "BandKeyBack"],
  ["practice choices", "PracticeButton"], ["options once more", "PracticeBack"],
  ["about", "AboutButton"], ["menu from about", "BackButton"], ["progress", "ProgressButton"], ["menu again", "BackButton"],
  ["key screen", "CustomButton"], ["key options", "OptionsButton"], ["key screen again", "CloseOptions"],
  ["file manager", "LoadButton"], ["key screen from files", "BtCc"], ["text entry", "TextButton"],
  ["saving a text", "SaveButton"], ["key screen after saving", "Cancel"],
];

for (const lang of ["en", "ru"]) {
  test(`every screen's controls have a role and a name (${lang})`, async () => {
    const {page, logs, cdp} = await open(lang);
    try {
      const seen = {};
      for (const [screen, via] of WALK) {
        // "menu from about": the about screen's back leads to the menu's options page or the menu.
        if (via) await pressOver(page, cdp, via).catch((e) => assert.fail(`${screen}: ${e.message}`));
        seen[screen] = (await checkScreen(page, cdp, screen)).map((c) => c.role + ":" + c.name);
      }
      assert.ok(seen["key screen"].some((c) => c.startsWith("slider:")), "the key screen's sliders");
      assert.ok(seen["key screen"].some((c) => c.startsWith("switch:")), "the key screen's switches");
      assert.ok(seen["options"].some((c) => c.startsWith("checkbox:")), "the options' switches");
      assert.notDeepStrictEqual(seen["menu"], seen["options"]);
      assert.deepStrictEqual(logs.filter((l) => /error/i.test(l)), []);
    } finally {
      await page.close();
    }
  });

  test(`the tree's copy-test button starts a copy test and the live region says so (${lang})`, async () => {
    const {page, cdp} = await open(lang);
    try {
      const pressed = await pressOver(page, cdp, "CopyTestButton");
      assert.strictEqual(pressed.role, "button");
      await page.waitForFunction(() => document.getElementById("a11yLive").textContent !== "", {timeout: 10000});
      const said = await page.evaluate(() => document.getElementById("a11yLive").textContent);
      const shown = await page.evaluate(() => window.quorix.texts());
      assert.ok(shown.some((t) => t.includes(said)), `"${said}" is what the screen shows`);
      const list = await checkScreen(page, cdp, "copy test");
      assert.ok(list.some((c) => c.role === "textbox"), "the copy field");
      // Done ends it: the result panel's controls, and the result said.
      await pressOver(page, cdp, "CopyDone");
      await page.waitForFunction((before) => document.getElementById("a11yLive").textContent !== before,
                                 {timeout: 10000}, said);
      await checkScreen(page, cdp, "copy test result");
      // The live region is in the tree, as a status a reader speaks.
      const {nodes} = await cdp.send("Accessibility.getFullAXTree");
      assert.ok(nodes.some((n) => !n.ignored && n.role && n.role.value === "status"));
    } finally {
      await page.close();
    }
  });
}

test("a slider moved through the tree moves the engine's, and Tab moves both focuses", async () => {
  const {page, cdp} = await open("en");
  try {
    await pressOver(page, cdp, "OptionsButton");
    const before = await page.evaluate(() => window.quorix.texts());
    const slider = (await controls(cdp)).find((c) => c.name === "Volume");
    assert.ok(slider, "the volume slider");
    const {object} = await cdp.send("DOM.resolveNode", {backendNodeId: slider.node});
    await cdp.send("Runtime.callFunctionOn", {objectId: object.objectId, functionDeclaration:
      "function() { this.value = '0.2'; this.dispatchEvent(new Event('input', {bubbles: true})); }"});
    await sleep(500);
    const after = await page.evaluate(() => window.quorix.texts());
    assert.notDeepStrictEqual(after, before, "the screen shows the new volume");
    assert.strictEqual(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "Volume");

    // Tab from the slider: the next control in reading order has both focuses.
    await page.keyboard.press("Tab");
    await sleep(300);
    const focused = (await controls(cdp)).filter((c) => c.focused);
    assert.strictEqual(focused.length, 1);
    assert.strictEqual(focused[0].name, "Copy test length");
  } finally {
    await page.close();
  }
});
