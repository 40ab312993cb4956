// Keeps the site for offline use: every file of the site is fetched from the network
// while there is one (so a new version arrives at once) and kept; without a network
// the kept copy answers.
'use strict';

var CACHE = 'cycle-timer-@CYCLE_TIMER_WEB_VERSION@';
var FILES = ['./', 'index.html', 'page.js', 'page.css', '@CYCLE_TIMER_WEB_PROGRAM@.js',
             '@CYCLE_TIMER_WEB_PROGRAM@.wasm', 'manifest.webmanifest', 'icon-48.png',
             'icon-256.png', 'icon.svg'];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(FILES); })
    .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) { return name !== CACHE; })
      .map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request).then(function(response) {
    if (response.ok && new URL(event.request.url).origin === location.origin) {
      var copy = response.clone();
      caches.open(CACHE).then(function(cache) { cache.put(event.request, copy); });
    }
    return response;
  }).catch(function() {
    return caches.match(event.request, {ignoreSearch: true}).then(function(kept) {
      return kept || Response.error();
    });
  }));
});
