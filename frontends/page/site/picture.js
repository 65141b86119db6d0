// The picture as the page hands it out: the canvas as at the program's last
// rest (no menu or dialog over it), its colour numbers row by row, and its
// files as the program's saves write them, through the aids' own writers
// (the pixel dump of Save, the 4-bit palette PNG of Save As .png); and such
// a file downloaded.
import { save } from './downloads.js';

export const columns = 536, rows = 401;   // the canvas, (100,50)-(635,450)

// The canvas's colour numbers, a copy.
export function canvaspixels() {
  const at = Module._web_picture();
  return HEAPU8.slice(at, at + columns * rows);
}

function written(at) {
  if (!at) throw new Error('the picture could not be written');
  return HEAPU8.slice(at, at + Module._web_filesize());
}

function buffered(pixels) {
  HEAPU8.set(pixels, Module._web_picture());
}

// The file a picture of the canvas's size is in, as the program's saves
// write it: a PNG for a name ending .png, in any case, else its own format.
export function picturefile(pixels, name) {
  buffered(pixels);
  return /\.png$/i.test(name) ? written(Module._web_png()) : written(Module._web_dump());
}

// A picture file's bytes handed to the browser's downloads as name.
export function download(bytes, name) {
  save(new Blob([bytes], { type: /\.png$/i.test(name) ? 'image/png' : 'application/octet-stream' }), name);
}
