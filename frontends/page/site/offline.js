// The page kept for use without a network: its service worker (sw.js),
// which keeps the page's files and hands out the newest it can fetch.
export function keepoffline() {
  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch(function (error) { console.warn('tavrin: no offline copy: ' + error); });
}
