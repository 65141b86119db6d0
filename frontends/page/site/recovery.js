// A picture an earlier run kept unsaved: Restore, Keep for later or
// Discard, as the window asks, with a look at the picture; the program
// waits for the answer. And which runs still going keep which pictures:
// each tab holds a Web Lock named for its own, so that another tab is only
// ever offered the picture of a page that has ended.
import { canvas } from './screen.js';
import { carryon } from './turns.js';

const dialog = document.getElementById('offer');
const look = document.getElementById('offerpicture');
const columns = 536, rows = 401;           // the canvas
const lockname = 'tavrin recovery ';       // and the picture's file name
const locks = { held: new Set(), own: [] };

// Whether the question is being asked: keys are the dialog's then.
export function asking() {
  return dialog.open;
}

// The locks every tab holds, looked at once the program is to start.
export function lookatlocks() {
  if (!navigator.locks) return Promise.resolve();
  return navigator.locks.query().then(function (state) {
    locks.held = new Set(state.held.map(function (l) { return l.name; }));
  }, function () {});
}

// This run keeps its picture under that name: held until the program ends.
export function keeping(picture) {
  if (!navigator.locks) return;
  navigator.locks.request(lockname + picture, function () {
    return new Promise(function (resolve) { locks.own.push(resolve); });
  });
}

export function keeps(picture) {
  return locks.held.has(lockname + picture);
}

// The program has ended: its picture, complete, may be offered elsewhere.
export function letgo() {
  locks.own.splice(0).forEach(function (resolve) { resolve(); });
}

// The kept canvas, drawn at half its size beside the question.
function show(picture) {
  look.hidden = !picture;
  if (!picture) return;
  const palette = HEAPU8.subarray(Module._web_palette(), Module._web_palette() + 48);
  const pixels = new ImageData(columns, rows);
  for (let k = 0; k < picture.length; k++) {
    const c = (picture[k] & 15) * 3;
    pixels.data.set([palette[c], palette[c + 1], palette[c + 2], 255], k * 4);
  }
  look.getContext('2d').putImageData(pixels, 0, 0);
}

export function offer(about, answer) {
  const when = new Date(about.kept * 1000);
  const today = when.toDateString() === new Date().toDateString();
  const time = when.toLocaleString(undefined, today ? { timeStyle: 'short' } : { dateStyle: 'long', timeStyle: 'short' });
  const name = about.name ? about.name.split('/').pop() : '';
  document.getElementById('offertext').textContent = (name
    ? `${name}, not saved since ${time}. When Tavrin ended, the picture`
    : `When Tavrin ended at ${time}, the picture`) +
    ' on its canvas had not been saved, and Tavrin kept it. Restore puts it on the canvas (Ctrl+Z takes it off again)' +
    (name ? `, and File > Save then saves it as ${name}` : '') +
    '. Keep for later asks again at the next start, Discard deletes it.';
  show(about.picture);
  dialog.querySelectorAll('button').forEach(function (b) {
    b.onclick = function () {
      dialog.close();
      canvas.focus();
      carryon(function () { answer(Number(b.value)); });
    };
  });
  dialog.oncancel = function (e) { e.preventDefault(); };  // Escape is no answer
  dialog.showModal();
}
