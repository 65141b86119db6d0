// Tavrin's page, started: the emscripten module set up with the page's
// side of the program (what library.js hands on), the program started on
// the click on "Click to start" (or "Click to play", a recording chosen)
// and ended as the process ends. With ?script=NAME the runner plays the
// script or recording NAME instead, on its virtual clock, and the page
// keeps its shots: NAME is the plain name of a script or recording that
// comes with the page, never a path, another site's or a data: URL.
import { arrivals, started } from './arrivals.js';
import { bar, title } from './bar.js';
import { clipboardfetch, clipboardoffer, listenclipboard } from './clipboard.js';
import { flushed, installed, mountfolder, store } from './folder.js';
import { listen } from './input.js';
import { applylooks } from './looks.js';
import { keepoffline } from './offline.js';
import { opened } from './opening.js';
import { listing } from './pictures.js';
import { read } from './readout.js';
import { keeping, keeps, letgo, lookatlocks, offer } from './recovery.js';
import { canvas, height, present, scale, showscreen, width } from './screen.js';
import { sharing } from './share.js';
import { startaudio, stopaudio, tone } from './speaker.js';
import { played, playing, plain, recordings, startargs, takestashed } from './recordings.js';
import { page, say } from './state.js';
import { pause } from './turns.js';

const startbutton = document.getElementById('start');
const scriptname = new URLSearchParams(location.search).get('script');
const plainscript = /^[A-Za-z0-9][A-Za-z0-9_.-]*\.(script|rec)$/;  // a script's or a recording's name

function ended() {
  page.running = false;
  page.ended = true;
  stopaudio();
  letgo();
  flushed().then(function () {
    startbutton.textContent = 'Tavrin has ended. Click to start again';
    document.getElementById('stage').appendChild(startbutton);
    startbutton.onclick = function () { location.reload(); };
  });
}

// Sound may start only on the click; the program, once the tabs' locks on
// their recovery pictures are known.
function start() {
  startbutton.remove();
  document.getElementById('hint').remove();
  page.clickedat = performance.now();
  startaudio();
  canvas.focus();
  lookatlocks().then(function () {
    page.running = true;
    Module.callMain(startargs());
    started();
  });
}

function offerstart() {
  startbutton.textContent = playing() ? 'Click to play ' + playing() : 'Click to start';
}

// The script is fetched from beside the page, on this site alone.
function runscript() {
  startbutton.textContent = 'Playing ' + scriptname;
  startbutton.disabled = true;
  const url = new URL(scriptname, location.href);
  const beside = new URL('.', location.href).href;
  const refused = !plainscript.test(scriptname) || url.origin !== location.origin || !url.href.startsWith(beside);
  (refused ? Promise.reject(new Error('Tavrin plays only a script that comes with the page, named as demo.script is'))
    : fetch(url, { credentials: 'same-origin', redirect: 'error' })).then(function (r) {
    if (!r.ok || new URL(r.url).origin !== location.origin) throw new Error('cannot fetch the script ' + scriptname);
    return r.arrayBuffer();
  }).then(function (data) {
    return plain(new Uint8Array(data));
  }).then(function (text) {
    FS.writeFile('/run.script', text);
    startbutton.remove();
    document.getElementById('hint').remove();
    page.clickedat = performance.now();
    Module.callMain(['/run.script']);
  }).catch(function (error) {
    say(error.message || String(error));
    page.ended = true;
  });
}

// Something the user must know, on the line beside the bar.
function tell(text) {
  say(text);
  console.warn('tavrin: ' + text);
}

function shot(name, heap, at) {
  page.shots[name] = heap.slice(at, at + width * height);
}

window.Module = {
  tavrin: { pause, present, tone, title, offer, keeping, keeps, store, tell, shot, opened, clipboardoffer, clipboardfetch, played, read },
  noInitialRun: true,
  preRun: [function () {
    installed();
    if (scriptname) FS.chdir('/');
    else mountfolder();
  }],
  onRuntimeInitialized: function () {
    applylooks();
    if (scriptname) return runscript();
    takestashed();
    offerstart();
    startbutton.disabled = false;
    startbutton.onclick = start;
  },
  onExit: function (code) {
    page.endedat = performance.now();
    page.exitcode = code;
    if (scriptname) {
      showscreen();
      page.ended = true;
    } else {
      ended();
    }
  },
  onAbort: function (what) {
    say('Tavrin stopped: ' + what);
  },
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
};
startbutton.textContent = 'Loading…';
startbutton.disabled = true;
scale();
listen();
listenclipboard();
bar();
recordings(offerstart);
applylooks();
sharing();
listing();
if (!scriptname) arrivals();
keepoffline();
const program = document.createElement('script');
program.src = scriptname ? 'tavrin-script.js' : 'tavrin.js';
program.async = true;
document.body.appendChild(program);
