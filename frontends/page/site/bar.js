// The bar above the screen: the picture downloaded as PNG or in the
// program's own format, a file from the computer put into the folder and
// opened (or dropped on the page), the pictures kept in the browser, a link
// that carries the picture, undo and redo with the buttons or the window's
// keys, how the screen is shown (./looks.js); and the title, which names the
// picture as the window's does.
import { chosen, fold } from './fold.js';
import { contrast, magnify, nextpointer } from './looks.js';
import { bringin, toolarge } from './opening.js';
import { showlist } from './pictures.js';
import { canvaspixels, download, picturefile } from './picture.js';
import { canvas } from './screen.js';
import { sharelink } from './share.js';
import { page, say } from './state.js';
import { wake } from './turns.js';

// The title as the window's: "Tavrin 3.1 — house.dat *"; the name is
// what the downloads are called after.
export function title(text) {
  document.title = text;
  const named = /— (.*?)( \*)?$/.exec(text);
  page.name = named ? named[1] : null;
}

// The picture's name with its extension made ext.
export function picturename(ext) {
  const name = page.name || 'tempo.dat';
  return (name.replace(/\.[^.]*$/, '') || 'picture') + ext;
}

function downloadas(ext) {
  const name = picturename(ext);
  download(picturefile(canvaspixels(), name), name);
  say(`Downloading ${name}`);
}

// A file larger than any picture Tavrin opens is refused before it is read
// or stored.
export function putfile(file) {
  if (toolarge(file.size, file.name)) return;
  file.arrayBuffer().then(function (data) {
    bringin(file.name, new Uint8Array(data));
  }, function (error) {
    say(`${file.name} could not be read: ${error}`);
  });
}

function undo() { Module._web_undo(); wake(); }
function redo() { Module._web_redo(); wake(); }

// The window's keys, Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z), step through the
// same history; true when e was one of them.
export function undokeys(e) {
  if (!(e.ctrlKey || e.metaKey) || e.altKey) return false;
  const k = e.key.toLowerCase();
  if (k === 'z' && !e.shiftKey) undo();
  else if (k === 'y' || (k === 'z' && e.shiftKey)) redo();
  else return false;
  e.preventDefault();
  return true;
}

export function bar() {
  fold();
  const click = function (id, action, always = false) {
    document.getElementById(id).addEventListener('click', function (e) {
      e.currentTarget.blur();
      chosen();
      if (always || page.running) action();
      canvas.focus();
    });
  };
  click('png', function () { downloadas('.png'); });
  click('dump', function () { downloadas('.dat'); });
  click('put', function () { document.getElementById('file').click(); });
  click('pictures', showlist);
  click('share', sharelink);
  click('undo', undo);
  click('redo', redo);
  click('pointersize', nextpointer, true);
  click('magnifier', function () { magnify(false); }, true);
  click('contrast', contrast, true);
  document.getElementById('help').addEventListener('click', chosen);
  document.getElementById('file').addEventListener('change', function (e) {
    const file = e.target.files[0];
    e.target.value = '';
    if (file && page.running) putfile(file);
  });
  // A file dropped on the page comes in the same way, as on the window.
  const stage = document.getElementById('stage');
  stage.addEventListener('dragover', function (e) { e.preventDefault(); });
  stage.addEventListener('drop', function (e) {
    e.preventDefault();
    const file = e.dataTransfer.files[0];
    if (file && page.running) putfile(file);
  });
}
