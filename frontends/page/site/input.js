// Input: the browser's keys, pointer and buttons handed to the program as
// the DOS machine's. Keys go to the PC's keyboard buffer as the bytes getch
// gives, but for the pointer's keys (arrows, Space, Enter), which move and
// press the pointer while the program reads no keys; every position the
// browser coalesced into one event goes to the mouse driver, so that a
// quick stroke is drawn through each of them. A mouse, a pen and a finger
// are one pointer alike: the pen's tip and the finger are the left button,
// and a press is the pointer's that began it, so that a second finger never
// draws and never leaves a button held.
import { undokeys } from './bar.js';
import { lookkeys } from './looks.js';
import { wherekey } from './readout.js';
import { canvas, toscreen } from './screen.js';
import { page } from './state.js';
import { wake } from './turns.js';

const named = {
  Enter: [13], Backspace: [8], Escape: [27], Tab: [9],
  ArrowUp: [0, 72], ArrowDown: [0, 80], ArrowLeft: [0, 75], ArrowRight: [0, 77],
  Home: [0, 71], End: [0, 79], PageUp: [0, 73], PageDown: [0, 81], Insert: [0, 82], Delete: [0, 83],
  F1: [0, 59], F2: [0, 60], F3: [0, 61], F4: [0, 62], F5: [0, 63],
  F6: [0, 64], F7: [0, 65], F8: [0, 66], F9: [0, 67], F10: [0, 68],
};

// The pointer's keys as the program's keyboard-as-pointer numbers them; the
// keypad's arrows, with Num Lock off, come as arrows.
const pointerkeys = { ArrowLeft: 1, ArrowRight: 2, ArrowUp: 3, ArrowDown: 4, ' ': 5, Enter: 6 };

function pointerkey(e, down) {
  const key = pointerkeys[e.key];
  if (!key || e.ctrlKey || e.metaKey || e.altKey) return false;
  return Module._web_pointerkey(key, e.shiftKey ? 1 : 0, down ? 1 : 0, e.repeat ? 1 : 0) !== 0;
}

// What a PC's keyboard buffer would hold for the key, or null.
function dosbytes(e) {
  if (e.ctrlKey || e.metaKey || e.altKey) return null;
  if (named[e.key]) return named[e.key];
  if (e.key.length === 1) {
    const c = e.key.charCodeAt(0);
    if (c >= 32 && c <= 126) return [c];
  }
  return null;
}

function type(bytes) {
  Module._web_key(bytes[0], bytes[1] || 0);
  wake();
}

// The press under way: the id of the pointer that began it on the screen,
// or null. The browser keeps sending that pointer's moves here until its
// last button is let go.
let pressing = null;

// Whether the event is the pointer's the program follows: the press's while
// one is under way; else any mouse or pen, and the first finger of a touch.
function followed(e) {
  if (pressing !== null) return e.pointerId === pressing;
  return e.pointerType !== 'touch' || e.isPrimary;
}

function pointer(e) {
  if (!page.running || !followed(e)) return;
  const each = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
  for (const step of each.length ? each : [e]) {
    const [x, y] = toscreen(step);
    Module._web_move(x, y);
  }
  Module._web_buttons(pressing !== null ? e.buttons & 7 : 0);
  if (pressing !== null && (e.buttons & 7) === 0) pressing = null;
  wake();
}

// A press the browser took away (a gesture, a lost capture) or that the page
// will never see end: let go, as a release would.
function letgo(e) {
  if (!page.running || pressing === null || (e && e.pointerId !== pressing)) return;
  pressing = null;
  Module._web_buttons(0);
  wake();
}

export function listen() {
  document.addEventListener('keydown', function (e) {
    if (!page.running || e.target instanceof HTMLInputElement || document.querySelector('dialog[open]')) return;
    if (undokeys(e) || lookkeys(e) || wherekey(e)) return;
    if (pointerkey(e, true)) {
      e.preventDefault();
      wake();
      return;
    }
    const bytes = dosbytes(e);
    if (!bytes) return;
    e.preventDefault();
    type(bytes);
  });
  document.addEventListener('keyup', function (e) {  // wherever it comes up, a Space that holds the button lets it go
    if (!page.running) return;
    if (pointerkey(e, false)) wake();
  });
  canvas.addEventListener('pointerdown', function (e) {
    e.preventDefault();
    if (!page.running || pressing !== null || !followed(e)) return;
    canvas.focus();
    canvas.setPointerCapture(e.pointerId);
    pressing = e.pointerId;
    pointer(e);
  });
  document.addEventListener('pointermove', pointer);
  document.addEventListener('pointerup', pointer);
  document.addEventListener('pointercancel', letgo);
  canvas.addEventListener('lostpointercapture', letgo);
  // No scrolling, zooming or pulling to refresh while a finger is on the
  // screen, in browsers that do not keep to touch-action.
  const still = function (e) { if (pressing !== null || e.target === canvas) e.preventDefault(); };
  document.addEventListener('touchstart', still, { passive: false });
  document.addEventListener('touchmove', still, { passive: false });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  window.addEventListener('blur', function () {  // a release the page will never see must not leave a button held
    letgo(null);
    if (!page.running) return;
    Module._web_pointerkey(pointerkeys[' '], 0, 0, 0);  // nor a Space let go elsewhere
    wake();
  });
}
