// The page kept for use without a network: its service worker (sw.js),
// which keeps the page's files and hands out the newest it can fetch. It is
// registered once the page has loaded, so that keeping the files never
// slows the first load; the browser looks for a new worker past every
// cache, so that a new build's list of files is never missed.
export function keepoffline() {
  if (!('serviceWorker' in navigator)) return;
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(function (error) {
      console.warn('tavrin: no offline copy: ' + error);
    });
  });
}
