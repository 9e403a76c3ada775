// Keeps every file of the page for visits without a network. The build names the cache
// after the files' content and lists them, so a new build is a new worker: it fills its
// own cache, takes over and drops the old one.
const CACHE = '@CACHE@';
const FILES = @FILES@;

// Past the browser's own cache, which may still hold the files of the build before.
self.addEventListener('install', event => {
  const fresh = FILES.map(name => new Request(name, {cache: 'reload'}));
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
                      .then(names => Promise.all(names.filter(name => name !== CACHE).map(name => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  event.respondWith(caches.open(CACHE).then(cache => cache.match(event.request, {ignoreSearch: true}))
                        .then(kept => kept || fetch(event.request)));
});
