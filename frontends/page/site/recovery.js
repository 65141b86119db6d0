// A picture an earlier run kept unsaved: Restore, Keep for later or
// Discard, as the window asks; the program waits for the answer. And what
// the page must tell the user about a recovery picture.
import { canvas } from './screen.js';
import { say } from './state.js';
import { carryon } from './turns.js';

const dialog = document.getElementById('offer');

export function offer(kept, answer) {
  const when = new Date(kept * 1000).toLocaleString(undefined, { dateStyle: 'long', timeStyle: 'short' });
  document.getElementById('offertext').textContent = `When Tavrin ended on ${when}, the picture on its canvas ` +
    'had not been saved, and Tavrin kept it. Restore puts it on the canvas (Ctrl+Z takes it off again), ' +
    'Keep for later asks again at the next start, Discard deletes it.';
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

export function tell(text) {
  say(text);
  console.warn('tavrin: ' + text);
}
