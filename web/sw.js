// Keeps the game's files so that it starts without a network. The cache is named after the
// build (scripts/web writes it in), so a new build's worker installs beside the old one and
// waits: a running game keeps reading the files of its own build. The next start of the page
// asks the waiting worker to take over before it loads the game (see page.js), and the old
// cache is dropped once the new worker is active.
'use strict';
const CACHE = 'airport-parking-@BUILD@';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icon.svg',
               'icon-192.png', 'icon-512.png', 'airport-parking.js', 'airport-parking.wasm',
               'airport-parking.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)));
});

// Taking over while another tab still plays the old build would hand it the new build's
// files halfway through its start; only the one asking page may be open.
self.addEventListener('message', (event) => {
  if (event.data !== 'take-over') return;
  event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true })
    .then((open) => (open.length <= 1 ? self.skipWaiting() : undefined)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('airport-parking-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's parameters do not change its files: one cached copy answers every address.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then((c) => c.match(req, { ignoreSearch: true })
    .then((hit) => hit || fetch(req))));
});
