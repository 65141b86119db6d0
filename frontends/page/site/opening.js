// Pictures opened from outside the program: a file from the computer (the
// button, a drop, the installed page's file handlers), a picture of the
// Pictures list, a shared link's picture. Each is posted to the program,
// which opens it at its main loop as File > Open opens a name; once the
// program has read it, the status line says what became of it.
import { largestfile, putin, remove } from './folder.js';
import { say } from './state.js';
import { wake } from './turns.js';

const waiting = [];   // the names posted, in order, each with what to say once the program has read it

// The program read the posted file name: problem is why it does not open it, or ''.
export function opened(name, bmp, problem) {
  const k = waiting.findIndex((w) => w.name === name);
  if (k < 0) return;
  const [{ told }] = waiting.splice(k, 1);
  told(bmp, problem);
}

// The file name of the program's folder opened as File > Open opens it;
// told(bmp, problem) once the program has read it.
export function post(name, told) {
  waiting.push({ name, told });
  Module.ccall('web_open', null, ['string'], [name]);
  wake();
}

// A picture of the Pictures list.
export function openkept(name) {
  post(name, function (bmp, problem) {
    if (problem) say(`${name} was not opened: ${problem}`);
    else say(bmp ? `Importing ${name} as the BMP button does` : `Opened ${name}`);
  });
}

// Whether a file of size bytes is larger than any picture Tavrin opens,
// and so refused before it is read or stored: said, if so.
export function toolarge(size, what) {
  if (size <= largestfile) return false;
  say(`${what} is larger than 16 MB: Tavrin opens no picture that large`);
  return true;
}

// A file from outside put into the folder beside those there, never over
// one, once the browser keeps it, and opened under the name it got there; a
// file the program refuses is taken out again, so that the folder holds
// only what it held and the pictures opened. what names the picture to the
// user, when not by its file name.
export function bringin(filename, bytes, what = filename) {
  if (toolarge(bytes.length, what)) return;
  putin(filename, bytes, function (name) {
    if (!name) return;
    post(name, function (bmp, problem) {
      if (problem) {
        remove(name);
        say(`${what} was not opened: ${problem}`);
      } else if (bmp) {
        say(`Importing ${name} as the BMP button does, kept in this browser`);
      } else {
        say(`Opened ${what === filename ? name : what + ', ' + name}, kept in this browser`);
      }
    });
  });
}
