// SPDX-License-Identifier: GPL-3.0-or-later
// The service worker: caches this build's files under a cache named after the build, so the app
// starts offline; a new build installs beside the old one and waits until the page's "Restart to
// update" asks it to take over (or until no page uses the old one), then the old caches go. The
// word lists (words/) are not fetched at install: each is cached the first time the app fetches it.
const BUILD = "@QUORIX_BUILD@";
const CACHE = "quorix-" + BUILD;
const FILES = ["./", "index.html", "app.js", "midi.js", "storage.js", "tabs.js", "navigation.js", "update.js", "a11y.js", "files.js", "app.css", "quorix.js", "quorix.wasm", "mixer_worklet.wasm",
               "mixer-worklet.js", "speech.js", "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png",
               "icons/icon-maskable-512.png"];

self.addEventListener("install", (event) => {
  // A fresh copy of every file: the browser's HTTP cache must not mix two builds.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: "reload"})))));
});

self.addEventListener("message", (event) => {
  if (event.data && event.data.type === "activate") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("quorix-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The word lists are fetched only when wanted, and kept for offline use from then on.
  const lazy = new URL(request.url).pathname.includes("/words/");
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request).then((response) => {
      if (lazy && response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
