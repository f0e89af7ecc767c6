// SPDX-License-Identifier: GPL-3.0-or-later
// One tab owns the data folder at a time: a Web Lock held for the page's life. A second tab does
// not start the trainer; it says, in the trainer's language, that Quorix is open in another tab
// and offers to use it here. Taking over asks the owner (a BroadcastChannel) to stop: it finishes
// its last sync to IndexedDB, lets the lock go and says it has stopped; an owner that does not
// answer within a few seconds has the lock stolen. A stopped tab taking the data back starts
// afresh (the other tab may have changed it).
"use strict";
(() => {
  const LOCK = "quorix-data", CHANNEL = "quorix-tabs", AGAIN = "quorix-take-over";
  const STEAL_AFTER_MS = 3000;
  // PageTexts' ids.
  const OTHER_TAB = 0, USE_HERE = 1, MOVED_AWAY = 2;
  const panel = document.getElementById("tabs");
  const panelText = document.getElementById("tabsText");
  const useHere = document.getElementById("tabsUse");
  // One channel: a channel hears the other tabs, not itself.
  const channel = "BroadcastChannel" in window ? new BroadcastChannel(CHANNEL) : null;
  let text = () => "";
  let release = null;  // lets the held lock go
  let onOwned = null;

  function say(id) {
    panelText.textContent = text(id);
    useHere.textContent = text(USE_HERE);
    panel.hidden = false;
    document.getElementById("screen").hidden = true;
  }

  // Holds the lock until release() is called; a steal by another tab ends it as well.
  function hold(options) {
    return new Promise((granted) => {
      let held = false;
      navigator.locks.request(LOCK, options, (lock) => {
        if (!lock) {
          granted(false);
          return null;
        }
        held = true;
        granted(true);
        return new Promise((resolve) => { release = resolve; });
      }).catch(() => {
        // Given up before it was granted, or stolen by another tab later.
        if (!held) granted(false);
        else if (release) giveUp(false);
      });
    });
  }

  async function giveUp(courteous) {
    const wasOwner = release;
    if (!wasOwner) return;
    release = null;
    if (window.quorix && window.quorix.stop) window.quorix.stop();
    say(MOVED_AWAY);
    // What this tab wrote reaches IndexedDB before the other tab loads it.
    if (courteous) await window.QuorixStorage.whenIdle();
    wasOwner();
  }

  async function takeOver() {
    useHere.disabled = true;
    channel.postMessage({type: "take"});
    const patient = new AbortController();
    const timer = setTimeout(() => patient.abort(), STEAL_AFTER_MS);
    const got = await hold({signal: patient.signal});
    clearTimeout(timer);
    if (!got) await hold({steal: true});
    useHere.disabled = false;
    if (onOwned) {
      panel.hidden = true;
      document.getElementById("screen").hidden = false;
      const owned = onOwned;
      onOwned = null;
      owned();
    } else {
      // This tab ran before: it starts again from what IndexedDB holds now.
      sessionStorage.setItem(AGAIN, "1");
      release();
      release = null;
      location.reload();
    }
  }
  useHere.addEventListener("click", () => { takeOver().catch((e) => console.warn("Quorix: no take-over", e)); });

  if (channel) channel.onmessage = (e) => {
    if (e.data && e.data.type === "take") giveUp(true);
  };

  window.QuorixTabs = {
    // Resolves once this page owns the data folder; M gives the texts in the locale's language.
    own: (M, locale) => {
      text = (id) => M.UTF8ToString(M.ccall("qx_page_text", "number", ["number", "string"], [id, locale]));
      // Without Web Locks (older browsers) the tab runs as before, alone or not.
      if (!navigator.locks || !channel) return Promise.resolve();
      return new Promise((resolve) => {
        onOwned = resolve;
        const again = sessionStorage.getItem(AGAIN);
        sessionStorage.removeItem(AGAIN);
        if (again) {
          takeOver();
          return;
        }
        hold({ifAvailable: true}).then((got) => {
          if (got) {
            onOwned = null;
            resolve();
          } else {
            say(OTHER_TAB);
          }
        });
      });
    },
    owner: () => release !== null,
  };
})();
