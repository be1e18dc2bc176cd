'use strict';
// Keeps every file of the page so that it opens and converts offline, and
// lets a new version in on the first visit after it is served. Every file
// but the page itself is fetched at an address carrying the version of its
// content (?v=, stamped when the site is built: stamp_site.py), which
// never changes under it: its copy answers first. The page (index.html,
// at its folder's address) is asked of the network first, past the HTTP
// cache, which a host that sends no Cache-Control lets keep an old page
// for days; its copy answers offline. Each version keeps its files in a
// cache named after it, and the cache of an earlier one goes once the new
// one takes over.

// Written by stamp_site.py.
const VERSION = 'unstamped';
const FILES = ['./', 'index.html'];

const CACHE = 'conversor-' + VERSION;
const isVersioned = (url) => new URL(url, self.location.href).searchParams.has('v');

// The page's answer kept for the next time, when it is a whole one of this
// site's own.
function fetchAndKeep(request, init) {
  return fetch(request, init).then((response) => {
    if (response.ok && response.type === 'basic') {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  });
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {
      cache: isVersioned(file) ? 'default' : 'no-cache',
    }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith('conversor') && key !== CACHE)
      .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (isVersioned(request.url)) {
    event.respondWith(caches.match(request).then((copy) => copy || fetchAndKeep(request)));
    return;
  }
  event.respondWith(
    fetchAndKeep(request, { cache: 'no-cache' })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((copy) => copy || Response.error())));
});
