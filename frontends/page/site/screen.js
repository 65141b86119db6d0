// The screen and its scale: the 640x480 canvas as large as the page allows,
// the rows the program hands over, and the screen's colour numbers as RGBA
// for the runner's last screen.
import { page } from './state.js';

export const width = 640, height = 480;

export const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false });
const stage = canvas.parentElement;
const turn = document.getElementById('turn');
const steps = document.getElementById('steps');

const wholeenough = 0.9;    // a whole number of device pixels a pixel, when it fills this much of the space
const turnworth = 1.1;      // how much larger the screen must come out for the page to suggest turning the phone

// CSS pixels a screen pixel in a space of w x h CSS pixels: a whole number of
// device pixels where that fills nearly all of it, so that pixels stay even
// and sharp; else all of it, the browser keeping the pixels square.
export function scalefor(w, h, ratio) {
  const possible = Math.min(w / width, h / height);
  const whole = Math.floor(possible * ratio) / ratio;
  return whole >= possible * wholeenough ? whole : possible;
}

function fit() {
  const space = stage.getBoundingClientRect();
  const s = scalefor(space.width, space.height, window.devicePixelRatio || 1);
  canvas.style.width = width * s + 'px';
  canvas.style.height = height * s + 'px';
  // A phone held upright shows the screen at the width of the phone; held
  // sideways the space below the bar, one row of buttons high there, is as
  // wide as the phone is high.
  const bar = steps.getBoundingClientRect().bottom + parseFloat(getComputedStyle(steps.parentElement).paddingBottom);
  const sideways = Math.min(window.innerHeight / width, (window.innerWidth - bar) / height);
  turn.hidden = !(matchMedia('(pointer: coarse)').matches && space.height > space.width && sideways >= s * turnworth);
}

export function scale() {
  new ResizeObserver(fit).observe(stage);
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
