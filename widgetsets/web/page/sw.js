'use strict';
// Keeps every file of the page so that it opens and converts offline.
// Online, the network answers first (an update is never hidden behind an
// old copy) and the copy is refreshed; offline, the copy answers.
const CACHE = 'conversor';
const FILES = ['./', 'index.html', 'style.css', 'widgets.js', 'page.js', 'conversor.js', 'conversor.wasm',
               'manifest.webmanifest', 'conversor.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(request, copy));
      }
      return response;
    }).catch(() => caches.match(request, { ignoreSearch: true }).then((copy) => copy || Response.error())));
});
