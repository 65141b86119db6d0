// The browser's clipboard as Tavrin's desktop clipboard: a Copy's PNG
// written there, and at Paste a newer picture read back, where the browser
// allows it; Ctrl+V always brings one (the paste event), and presses the
// program's Paste button for it. Where the browser refuses, the line
// beside the bar says so once, and the clipboard file in the folder goes on
// working as ever.
import { page, say } from './state.js';
import { carryon, wake } from './turns.js';

const patience = 950;  // ms the program is kept waiting for the browser, within its own second
const quiet = 500;     // ms after a picture came in during which Paste, held down, reads no more

const nothing = 0, content = 1, silent = 2;  // what a fetch found, as the program's aid counts it

const refusedwrite = 'This browser does not let Tavrin put pictures on the clipboard: Paste in Tavrin still has the copy';
const refusedread = 'This browser does not let Tavrin read the clipboard at Paste: Ctrl+V pastes a picture';

let pasted = null;         // a picture from a paste event, { bytes, bmp }: newer than anything else
let writefailed = false;   // Tavrin's last Copy is not on the browser's clipboard
let lastread = null;       // the bytes the last read brought
let reading = false;       // a read is under way
let quietuntil = 0;        // performance.now() before which no read is made
const told = new Set();

page.clipboard = { offered: 0, written: 0, reads: 0 };  // for the page's tests

function tellonce(text) {
  if (told.has(text)) return;
  told.add(text);
  say(text);
  console.warn('tavrin: ' + text);
}

function same(a, b) {
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

export function clipboardoffer(bytes) {
  page.clipboard.offered++;
  pasted = null;
  writefailed = true;
  if (!navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem === 'undefined') {
    tellonce(refusedwrite);
    return;
  }
  const item = new ClipboardItem({ 'image/png': new Blob([bytes], { type: 'image/png' }) });
  navigator.clipboard.write([item]).then(function () {
    writefailed = false;
    lastread = null;
    page.clipboard.written++;
  }, function () {
    tellonce(refusedwrite);
  });
}

// The first PNG among the clipboard's items, or null.
async function readpng() {
  for (const item of await navigator.clipboard.read())
    if (item.types.includes('image/png'))
      return new Uint8Array(await (await item.getType('image/png')).arrayBuffer());
  return null;
}

// answer(found, bytes, bmp): at once for a pasted picture or when there is
// nothing to read, else once the browser has read, or at the patience's end.
// A read that comes late is kept for the next Paste.
export function clipboardfetch(answer) {
  if (pasted) {
    const p = pasted;
    pasted = null;
    quietuntil = performance.now() + quiet;
    return answer(content, p.bytes, p.bmp);
  }
  if (writefailed || reading || performance.now() < quietuntil) return answer(nothing);
  if (!navigator.clipboard || !navigator.clipboard.read) {
    tellonce(refusedread);
    return answer(nothing);
  }
  reading = true;
  page.clipboard.reads++;
  let answered = false;
  const reply = function (found, bytes) {
    if (answered) return;
    answered = true;
    clearTimeout(timer);
    carryon(function () { answer(found, bytes, false); });
  };
  const timer = setTimeout(function () { reply(silent); }, patience);
  readpng().then(function (bytes) {
    reading = false;
    quietuntil = performance.now() + quiet;
    if (answered && bytes && !same(bytes, lastread)) pasted = { bytes, bmp: false };
    const fresh = bytes && !same(bytes, lastread);
    if (bytes) lastread = bytes;
    reply(fresh ? content : nothing, bytes);
  }, function () {
    reading = false;
    tellonce(refusedread);
    reply(nothing);
  });
}

// A picture pasted with Ctrl+V (or the browser's own Paste) is the newest.
function onpaste(e) {
  if (!page.running || !e.clipboardData) return;
  const files = Array.from(e.clipboardData.files);
  const file = files.find(function (f) { return f.type === 'image/png'; }) ||
               files.find(function (f) { return f.type === 'image/bmp'; });
  if (!file) return;
  e.preventDefault();
  file.arrayBuffer().then(function (data) {
    pasted = { bytes: new Uint8Array(data), bmp: file.type === 'image/bmp' };
    if (!Module._web_paste()) say('The picture is taken: Paste draws it');
    wake();
  });
}

export function listenclipboard() {
  document.addEventListener('paste', onpaste);
}
