// A link that carries the picture: the canvas and its name compressed into
// the link's fragment (after the #, which browsers never send to a server),
// and such a link's picture opened, once the program runs, as File > Open
// opens a file: the same canvas under the same name, one step that undo
// takes back.
//
// The fragment is "picture=" VERSION "." DATA, DATA the raw deflate of the
// bytes below in base64url. Version 1: the name's length (1 to 29) and its
// printable ASCII, then the canvas's 536 x 401 colour numbers row by row as
// runs, each a byte holding the colour in its high four bits and in its low
// four the run's length less one (0 to 14), or 15 and then the length less
// 16 as a little-endian base-128 number.
import { bringin, post } from './opening.js';
import { readkept } from './folder.js';
import { columns, rows, canvaspixels, download, picturefile } from './picture.js';
import { page, say } from './state.js';

const key = 'picture=';
const version = 1;
const longest = 32000;                // characters of a fragment a link may carry
const namemax = 29;                   // as the program keeps names
const mostinflated = 4 << 20;         // bytes a fragment may unpack to before it counts as damaged
const fallbackname = 'shared.dat';

const dialog = document.getElementById('link');
const field = document.getElementById('linkfield');
const text = document.getElementById('linktext');
const copybutton = document.getElementById('linkcopy');
const downloadbutton = document.getElementById('linkdownload');

// ---- The payload ----

// A name the program keeps, printable ASCII, and no folder in it.
function keepable(name) {
  return name.length <= namemax && /^[\x21-\x7e]+$/.test(name) && !/[/\\]/.test(name);
}

function runs(name, pixels) {
  const out = [name.length];
  for (let i = 0; i < name.length; i++) out.push(name.charCodeAt(i));
  for (let i = 0; i < pixels.length;) {
    const c = pixels[i];
    let n = 1;
    while (i + n < pixels.length && pixels[i + n] === c) n++;
    i += n;
    if (n <= 15) {
      out.push(c << 4 | (n - 1));
      continue;
    }
    out.push(c << 4 | 15);
    for (let rest = n - 16; ; rest = Math.floor(rest / 128)) {
      out.push(rest >= 128 ? (rest & 127) | 128 : rest);
      if (rest < 128) break;
    }
  }
  return Uint8Array.from(out);
}

// The name and the pixels, or a reason the bytes hold no picture.
function unruns(bytes) {
  const length = bytes[0];
  if (!(length >= 1 && length <= namemax) || bytes.length < 1 + length) return { problem: 'it holds no name' };
  const name = String.fromCharCode(...bytes.subarray(1, 1 + length));
  if (!keepable(name)) return { problem: 'its name is not one Tavrin can keep' };
  const pixels = new Uint8Array(columns * rows);
  let at = 0, k = 1 + length;
  while (k < bytes.length) {
    const b = bytes[k++];
    let n = (b & 15) + 1;
    if (n === 16) {
      let rest = 0, shift = 1;
      for (;;) {
        if (k >= bytes.length || shift > 128 ** 3) return { problem: 'it is cut short' };
        const v = bytes[k++];
        rest += (v & 127) * shift;
        shift *= 128;
        if (v < 128) break;
      }
      n = 16 + rest;
    }
    if (at + n > pixels.length) return { problem: 'it holds more than a canvas' };
    pixels.fill(b >> 4, at, at + n);
    at += n;
  }
  if (at !== pixels.length) return { problem: 'it is cut short' };
  return { name, pixels };
}

async function through(stream, bytes, most) {
  const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
  const parts = [];
  let total = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    total += value.length;
    if (total > most) {
      reader.cancel();
      throw new Error('too large');
    }
    parts.push(value);
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

function tobase64url(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function frombase64url(data) {
  const s = atob(data.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(s, (c) => c.charCodeAt(0));
}

// The fragment, without its #, that carries the picture under name.
export async function fragment(name, pixels) {
  const packed = await through(new CompressionStream('deflate-raw'), runs(name, pixels), Infinity);
  return `${key}${version}.${tobase64url(packed)}`;
}

// What a fragment carries: { name, pixels }, { problem } when it is a
// picture's that cannot be read, or null when it is none.
export async function unfragment(hash) {
  const f = hash.replace(/^#/, '');
  if (!f.startsWith(key)) return null;
  const [v, data] = f.slice(key.length).split('.', 2);
  if (Number(v) !== version) return { problem: 'it was made by another version of Tavrin' };
  if (!data || f.length > longest || !/^[A-Za-z0-9_-]+$/.test(data)) return { problem: 'it is damaged' };
  try {
    return unruns(await through(new DecompressionStream('deflate-raw'), frombase64url(data), mostinflated));
  } catch (error) {
    return { problem: 'it is damaged' };
  }
}

// ---- Share link ----

// The name a link carries: the picture's file name without its folder, as
// the program could keep it.
function sharedname() {
  const name = (page.name || 'tempo.dat').split('/').pop();
  return keepable(name) ? name : fallbackname;
}

function ask(link, message) {
  text.textContent = message;
  field.hidden = copybutton.hidden = !link;
  downloadbutton.hidden = !!link;
  field.value = link || '';
  if (!dialog.open) dialog.showModal();
  if (link) field.select();
}

export async function sharelink() {
  const name = sharedname(), pixels = canvaspixels();
  let f;
  try {
    f = await fragment(name, pixels);
  } catch (error) {
    say(`This browser cannot make links: ${error.message}`);
    return;
  }
  const count = (f.length + 1).toLocaleString('en');
  if (f.length > longest) {
    downloadbutton.onclick = function () {
      const png = name.replace(/\.[^.]*$/, '') + '.png';
      download(picturefile(pixels, png), png);
      dialog.close();
    };
    ask(null, `${name} is too varied to fit in a link: it would take ${count} characters, and a link carries ` +
      `at most ${longest.toLocaleString('en')}. Download it as a PNG file and send that instead.`);
    say(`${name} is too varied for a link`);
    return;
  }
  const link = location.href.replace(/#.*$/, '') + '#' + f;
  ask(link, `This link carries ${name} in ${count} characters after its #, a part that browsers never send ` +
    'to a server. Whoever opens it sees the picture as it is now.');
  try {
    await navigator.clipboard.writeText(link);
    say(`Link to ${name} copied`);
  } catch {
    say(`Link to ${name} made: copy it from the box`);
  }
}

export function sharing() {
  copybutton.onclick = function () {
    field.select();
    navigator.clipboard.writeText(field.value).then(function () { say('Link copied'); }, function () {
      say('The link could not be copied: select it and copy it');
    });
  };
  document.getElementById('linkclose').onclick = function () { dialog.close(); };
}

// ---- A link's picture opened ----

// The link's picture opened once the program runs; it is taken out of the
// address so that a reload does not open it again. The same picture kept
// under its name already is opened as it is.
export function openshared(shared) {
  history.replaceState(null, '', location.href.replace(/#.*$/, ''));
  const file = picturefile(shared.pixels, shared.name);
  let same = false;
  try {
    const there = readkept(shared.name);
    same = there.length === file.length && there.every((b, i) => b === file[i]);
  } catch { /* not there */ }
  if (!same) return bringin(shared.name, file, 'the shared picture');
  post(shared.name, function (bmp, problem) {
    say(problem ? `The shared picture ${shared.name} was not opened: ${problem}` : `Opened the shared picture, ${shared.name}, kept in this browser`);
  });
}
