// Input: the browser's keys, pointer and buttons handed to the program as
// the DOS machine's. Keys go to the PC's keyboard buffer as the bytes getch
// gives, but for the pointer's keys (arrows, Space, Enter), which move and
// press the pointer while the program reads no keys; every position the
// browser coalesced into one event goes to the mouse driver, so that a
// quick stroke is drawn through each of them.
import { undokeys } from './bar.js';
import { lookkeys } from './looks.js';
import { wherekey } from './readout.js';
import { asking } from './recovery.js';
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

// Buttons count only for a press that began on the screen; the browser
// keeps sending that press's moves here until its last button is let go.
let pressing = false;

function pointer(e) {
  if (!page.running) return;
  const each = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
  for (const step of each.length ? each : [e]) {
    const [x, y] = toscreen(step);
    Module._web_move(x, y);
  }
  Module._web_buttons(pressing ? e.buttons & 7 : 0);
  if (pressing && (e.buttons & 7) === 0) pressing = false;
  wake();
}

export function listen() {
  document.addEventListener('keydown', function (e) {
    if (!page.running || e.target instanceof HTMLInputElement || asking()) return;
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
  document.addEventListener('keyup', function (e) {
    if (!page.running || e.target instanceof HTMLInputElement || asking()) return;
    if (pointerkey(e, false)) wake();
  });
  canvas.addEventListener('pointerdown', function (e) {
    if (!page.running) return;
    e.preventDefault();
    canvas.focus();
    canvas.setPointerCapture(e.pointerId);
    pressing = true;
    pointer(e);
  });
  document.addEventListener('pointermove', pointer);
  document.addEventListener('pointerup', pointer);
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  window.addEventListener('blur', function () {  // a release the page will never see must not leave a button held
    if (!page.running) return;
    pressing = false;
    Module._web_buttons(0);
    Module._web_pointerkey(pointerkeys[' '], 0, 0, 0);  // nor a Space let go elsewhere
    wake();
  });
}
