// The page kept for use without a network: its service worker (sw.js),
// which keeps the page's files and hands out the newest it can fetch. The
// browser looks for a new worker past every cache, so that a new build's
// list of files is never missed.
export function keepoffline() {
  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(function (error) { console.warn('tavrin: no offline copy: ' + error); });
}
