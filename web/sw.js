// Keeps the game's files so that it starts without a network. The cache is named after the
// build (scripts/web writes it in), so a new build's worker installs beside the old one and
// the next start runs the new files; the old cache is dropped once the new worker is active.
'use strict';
const CACHE = 'airport-parking-@BUILD@';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icon.svg',
               'icon-192.png', 'icon-512.png', 'airport-parking.js', 'airport-parking.wasm',
               'airport-parking.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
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
