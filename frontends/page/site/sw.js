// Tavrin's service worker: the page's files kept in this browser, so that
// the page loads without a network. Whenever the network answers, each file
// is fetched anew (and kept), so that a new build on the server is taken at
// the next load and a page is never stranded on an old one; when it does
// not, the kept file is handed out. A new build's worker keeps all of the
// build's files at once, so that everything is there before the first
// load without a network.
importScripts('offline-files.js');  // self.build: the build's stamp and files, written by the build

const keeping = 'tavrin-' + self.build.stamp;
const scope = new URL('./', self.location.href);
const files = new Set(self.build.files);

// The page's file a request asks for, as the build names it, or null.
function pagefile(url) {
  const u = new URL(url);
  if (u.origin !== scope.origin || !u.pathname.startsWith(scope.pathname)) return null;
  const name = u.pathname.slice(scope.pathname.length) || 'index.html';
  return files.has(name) ? new URL(name, scope).href : null;
}

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(keeping)
    .then((c) => c.addAll(self.build.files.map((f) => new Request(new URL(f, scope), { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tavrin-') && n !== keeping).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', function (e) {
  const key = e.request.method === 'GET' ? pagefile(e.request.url) : null;
  if (!key) return;
  e.respondWith(fetch(e.request, { cache: 'no-cache' }).then(function (response) {
    if (response.ok) {
      const copy = response.clone();
      e.waitUntil(caches.open(keeping).then((c) => c.put(key, copy)));
    }
    return response;
  }, function () {
    return caches.open(keeping).then((c) => c.match(key)).then((kept) => kept || Response.error());
  }));
});
