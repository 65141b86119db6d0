// Tavrin's page, started: the emscripten module set up with the page's
// side of the program (what library.js hands on), the program started on
// the click on "Click to start" (or "Click to play", a recording chosen)
// and ended as the process ends. With ?script=NAME the runner plays the
// script or recording NAME instead, on its virtual clock, and the page
// keeps its shots.
import { arrivals, started } from './arrivals.js';
import { bar, title } from './bar.js';
import { clipboardfetch, clipboardoffer, listenclipboard } from './clipboard.js';
import { flushed, installed, mountfolder } from './folder.js';
import { listen } from './input.js';
import { applylooks } from './looks.js';
import { keepoffline } from './offline.js';
import { opened } from './opening.js';
import { listing } from './pictures.js';
import { read } from './readout.js';
import { offer, tell } from './recovery.js';
import { canvas, height, present, scale, showscreen, width } from './screen.js';
import { sharing } from './share.js';
import { startaudio, stopaudio, tone } from './speaker.js';
import { played, playing, plain, recordings, startargs, takestashed } from './recordings.js';
import { page, say } from './state.js';
import { pause } from './turns.js';

const startbutton = document.getElementById('start');
const scriptname = new URLSearchParams(location.search).get('script');

function ended() {
  page.running = false;
  page.ended = true;
  stopaudio();
  flushed().then(function () {
    startbutton.textContent = 'Tavrin has ended. Click to start again';
    document.getElementById('stage').appendChild(startbutton);
    startbutton.onclick = function () { location.reload(); };
  });
}

function start() {
  startbutton.remove();
  document.getElementById('hint').remove();
  page.clickedat = performance.now();
  startaudio();
  page.running = true;
  canvas.focus();
  Module.callMain(startargs());
  started();
}

function offerstart() {
  startbutton.textContent = playing() ? 'Click to play ' + playing() : 'Click to start';
}

function runscript() {
  startbutton.textContent = 'Playing ' + scriptname;
  startbutton.disabled = true;
  fetch(scriptname).then(function (r) {
    if (!r.ok) throw new Error('cannot fetch the script ' + scriptname);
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
    say(String(error));
    page.ended = true;
  });
}

function shot(name, heap, at) {
  page.shots[name] = heap.slice(at, at + width * height);
}

window.Module = {
  tavrin: { pause, present, tone, title, offer, tell, shot, opened, clipboardoffer, clipboardfetch, played, read },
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
