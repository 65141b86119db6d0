// How the page shows the screen, for those who need more than the program's
// own look: the pointer 1, 2 or 3 times its size, the magnifier beside it
// (2, 4 or 8 times), and a white border round the screen in place of black.
// The bar's buttons and the window's keys (F2, Shift+F2, F3, F4) change
// them; the browser keeps the choice. None of it reaches the program's
// screen, its shots or the downloads.
import { wake } from './turns.js';

const kept = 'tavrin.looks';
const zooms = [2, 4, 8];

const looks = Object.assign({ pointer: 1, magnifier: false, zoom: 4, contrast: false },
  JSON.parse(localStorage.getItem(kept) || '{}'));

const pointerbutton = document.getElementById('pointersize');
const magnifierbutton = document.getElementById('magnifier');
const contrastbutton = document.getElementById('contrast');

function show() {
  localStorage.setItem(kept, JSON.stringify(looks));
  document.body.classList.toggle('contrast', looks.contrast);
  pointerbutton.textContent = `Pointer ${looks.pointer}\u00d7`;
  magnifierbutton.textContent = looks.magnifier ? `Magnifier ${looks.zoom}\u00d7` : 'Magnifier';
  magnifierbutton.setAttribute('aria-pressed', String(looks.magnifier));
  contrastbutton.setAttribute('aria-pressed', String(looks.contrast));
  if (window.Module && Module._web_looks) Module._web_looks(looks.pointer, looks.magnifier ? looks.zoom : 0);
  wake();  // the picture is composed at the program's next turn: a paused program turns at once
}

export function nextpointer() {
  looks.pointer = looks.pointer % 3 + 1;
  show();
}

export function magnify(nextzoom) {
  if (nextzoom) {
    if (looks.magnifier) looks.zoom = zooms[(zooms.indexOf(looks.zoom) + 1) % zooms.length];
    looks.magnifier = true;
  } else {
    looks.magnifier = !looks.magnifier;
  }
  show();
}

export function contrast() {
  looks.contrast = !looks.contrast;
  show();
}

// F2 (Shift+F2 the next zoom), F3 and F4, as in the window; true when e was one of them.
export function lookkeys(e) {
  if (e.ctrlKey || e.metaKey || e.altKey) return false;
  if (e.key === 'F2') magnify(e.shiftKey);
  else if (e.key === 'F3') nextpointer();
  else if (e.key === 'F4') contrast();
  else return false;
  e.preventDefault();
  return true;
}

// Once the program runs, it is told; before, the buttons already say what it will be.
export const applylooks = show;
