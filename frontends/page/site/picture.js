// The picture as the page hands it out: the canvas as at the program's last
// rest (no menu or dialog over it), its colour numbers row by row, and its
// files as the program's saves write them, through the aids' own writers
// (the pixel dump of Save, the 4-bit palette PNG of Save As .png); and a
// file handed to the browser's downloads.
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

// The bytes handed to the browser's downloads as a file called name.
export function download(bytes, name) {
  const type = /\.png$/i.test(name) ? 'image/png' : 'application/octet-stream';
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
}
