// The screen and its scale: the 640x480 canvas at the largest whole scale
// that fits, the rows the program hands over, and the screen's colour
// numbers as RGBA for the downloads and the runner's last screen.
import { page } from './state.js';

export const width = 640, height = 480;

export const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false });

// Whole device pixels per screen pixel, so that pixels stay square and
// sharp; a browser window smaller than the screen shrinks it, keeping its shape.
function fit() {
  const stage = canvas.parentElement.getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  const scale = Math.floor(Math.min(stage.width * ratio / width, stage.height * ratio / height));
  let w, h;
  if (scale >= 1) {
    w = width * scale / ratio;
    h = height * scale / ratio;
  } else {
    const shrink = Math.min(stage.width / width, stage.height / height);
    w = width * shrink;
    h = height * shrink;
  }
  canvas.style.width = w + 'px';
  canvas.style.height = h + 'px';
}

export function scale() {
  window.addEventListener('resize', fit);
  fit();
}

// Rows top..bottom of the program's 640x480 RGBA frame at rgba in heap.
export function present(heap, rgba, top, bottom) {
  const rows = bottom - top + 1;
  const pixels = new Uint8ClampedArray(heap.buffer, rgba + top * width * 4, rows * width * 4);
  context.putImageData(new ImageData(pixels, width, rows), 0, top);
  if (page.firstframeat === null && page.clickedat !== null)
    page.firstframeat = performance.now();
}

// A point of the browser's, in screen pixels.
export function toscreen(e) {
  const r = canvas.getBoundingClientRect();
  return [Math.floor((e.clientX - r.left) * width / r.width), Math.floor((e.clientY - r.top) * height / r.height)];
}

// The screen's colour numbers, one byte a pixel, row by row.
export function screenindices() {
  return HEAPU8.subarray(Module._web_screen(), Module._web_screen() + width * height);
}

// The machine's 16 colours, red, green and blue each.
export function indicestorgba(indices) {
  const palette = HEAPU8.subarray(Module._web_palette(), Module._web_palette() + 48);
  const out = new Uint8ClampedArray(indices.length * 4);
  for (let i = 0; i < indices.length; i++) {
    const c = (indices[i] & 15) * 3;
    out[i * 4] = palette[c];
    out[i * 4 + 1] = palette[c + 1];
    out[i * 4 + 2] = palette[c + 2];
    out[i * 4 + 3] = 255;
  }
  return out;
}

// The screen as the script left it, the runner drawing no frames of its own.
export function showscreen() {
  context.putImageData(new ImageData(indicestorgba(screenindices()), width, height), 0, 0);
}
