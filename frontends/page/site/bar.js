// The bar above the screen: the picture downloaded as PNG or in the
// program's own format, a file from the computer put into the folder and
// opened (or dropped on the page), undo and redo with the buttons or the
// window's keys, how the screen is shown (./looks.js); and the title, which
// names the picture as the window's does.
import { putin } from './folder.js';
import { contrast, magnify, nextpointer } from './looks.js';
import { canvas, indicestorgba, screenindices, width } from './screen.js';
import { page, say } from './state.js';
import { wake } from './turns.js';

const canvasrect = { x1: 100, y1: 50, x2: 635, y2: 450 };  // the picture, as File > Save stores it

// The title as the window's: "Tavrin 3.1 — house.dat *"; the name is
// what the downloads are called after.
export function title(text) {
  document.title = text;
  const named = /— (.*?)( \*)?$/.exec(text);
  page.name = named ? named[1] : null;
}

function picturename() {
  const name = page.name || 'tempo.dat';
  return name.replace(/\.[^.]*$/, '') || 'picture';
}

export function save(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
}

function downloadpng() {
  const r = canvasrect, w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
  const out = document.createElement('canvas');
  out.width = w;
  out.height = h;
  const pixels = new ImageData(w, h);
  const screenpixels = indicestorgba(screenindices());
  for (let y = 0; y < h; y++)
    pixels.data.set(screenpixels.subarray(((r.y1 + y) * width + r.x1) * 4, ((r.y1 + y) * width + r.x2 + 1) * 4), y * w * 4);
  out.getContext('2d').putImageData(pixels, 0, 0);
  out.toBlob(function (blob) { save(blob, picturename() + '.png'); }, 'image/png');
}

// The program's own format: the header x2 - x1 CR LF y2 - y1 CR LF, then
// each pixel as its colour + 28, column by column.
function downloaddump() {
  const r = canvasrect, s = screenindices();
  const header = (r.x2 - r.x1) + '\r\n' + (r.y2 - r.y1) + '\r\n';
  const bytes = new Uint8Array(header.length + (r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1));
  let k = 0;
  for (; k < header.length; k++) bytes[k] = header.charCodeAt(k);
  for (let x = r.x1; x <= r.x2; x++)
    for (let y = r.y1; y <= r.y2; y++) bytes[k++] = s[y * width + x] + 28;
  save(new Blob([bytes], { type: 'application/octet-stream' }), picturename() + '.dat');
}

function putfile(file) {
  file.arrayBuffer().then(function (data) {
    const name = putin(file.name, new Uint8Array(data));
    say(name + ' is in the folder');
    Module.ccall('web_open', null, ['string'], [name]);   // opened at the program's main loop, as File > Open would
    wake();
  }, function (error) {
    say(file.name + ' could not be read: ' + error);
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
  const click = function (id, action, always = false) {
    document.getElementById(id).addEventListener('click', function (e) {
      e.currentTarget.blur();
      if (always || page.running) action();
      canvas.focus();
    });
  };
  click('png', downloadpng);
  click('dump', downloaddump);
  click('put', function () { document.getElementById('file').click(); });
  click('undo', undo);
  click('redo', redo);
  click('pointersize', nextpointer, true);
  click('magnifier', function () { magnify(false); }, true);
  click('contrast', contrast, true);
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
