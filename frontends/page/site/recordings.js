// Recorded sessions on the page: the Record switch, which records the
// session when it is on as Tavrin starts; the recording and its time-lapse
// downloaded; a recording from the computer played as Tavrin starts, the
// page starting afresh for it when Tavrin runs already. Recordings are
// downloaded gzip-compressed, as the window writes them, and either kind is
// taken to play.
import { save } from './downloads.js';
import { flushed } from './folder.js';
import { page, say } from './state.js';

const recordfile = '/recording.txt';        // the recording as the program writes it, plain
const playfile = '/play.txt';               // the recording to play, plain
const stashfile = '/state/tavrin-play.txt'; // kept in the browser across the page's new start
const filmfile = '/timelapse.gif';
const remembered = 'tavrin.record';         // the switch, as the user last left it

const switchbox = document.getElementById('record');
let toplay = null;                          // the name of the recording to play as Tavrin starts

function gzipped(bytes) {
  return bytes.length >= 2 && bytes[0] === 0x1f && bytes[1] === 0x8b;
}

async function through(bytes, stream) {
  const chunks = [];
  const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
  try {
    for (let r; !(r = await reader.read()).done;) chunks.push(r.value);
  } catch (e) {
    // a stream cut short: what came before the cut is the recording
  }
  return new Uint8Array(await new Blob(chunks).arrayBuffer());
}

// The text of a recording, compressed or plain.
export async function plain(bytes) {
  return gzipped(bytes) ? through(bytes, new DecompressionStream('gzip')) : bytes;
}

async function recording() {
  Module._web_flushrecording();
  return through(FS.readFile(recordfile), new CompressionStream('gzip'));
}

function timelapse() {
  return Module.ccall('web_timelapse', 'number', ['string'], [filmfile]) ? FS.readFile(filmfile) : null;
}

// The program's arguments for this start.
export function startargs() {
  const args = [];
  if (toplay) args.push('--play', playfile);
  if (switchbox.checked) args.push('--record', recordfile);
  page.recording = switchbox.checked;
  page.playing = !!toplay;
  switchbox.disabled = true;
  return args;
}

// What the start button offers: a recording to play, or null.
export function playing() {
  return toplay;
}

// The recording played is over, or parts from the program: Tavrin is the user's.
export function played(why) {
  page.playing = false;
  say(why ? 'The recording stopped: ' + why : 'The recording has played: Tavrin is yours');
}

function take(name, bytes, ready) {
  if (!page.running && !page.ended) {
    FS.writeFile(playfile, bytes);
    toplay = name;
    ready(name);
    return;
  }
  FS.writeFile(stashfile, bytes);
  localStorage.setItem(stashfile, name);
  flushed().then(function () { location.reload(); });
}

// At the page's start: a recording kept for it, to play.
export function takestashed() {
  const name = localStorage.getItem(stashfile);
  localStorage.removeItem(stashfile);
  if (!name || !FS.analyzePath(stashfile).exists) return;
  FS.writeFile(playfile, FS.readFile(stashfile));
  FS.unlink(stashfile);
  toplay = name;
}

// The bar's Record switch, downloads and Play recording; ready(name) when a
// recording waits to be played at the start.
export function recordings(ready) {
  switchbox.checked = localStorage.getItem(remembered) === 'on';
  switchbox.addEventListener('change', function () {
    localStorage.setItem(remembered, switchbox.checked ? 'on' : 'off');
  });
  page.recordingbytes = recording;
  page.timelapsebytes = timelapse;
  document.getElementById('recording').addEventListener('click', function () {
    if (!page.recording) return say('Nothing is recorded: switch Record on before Tavrin starts');
    recording().then(function (bytes) { save(new Blob([bytes]), 'tavrin-recording.txt.gz'); });
  });
  document.getElementById('timelapse').addEventListener('click', function () {
    const film = page.recording ? timelapse() : null;
    if (!film) return say('No time-lapse: switch Record on before Tavrin starts, and draw');
    save(new Blob([film], { type: 'image/gif' }), 'tavrin-timelapse.gif');
  });
  const file = document.getElementById('playfile');
  document.getElementById('play').addEventListener('click', function () { file.click(); });
  file.addEventListener('change', function () {
    const chosen = file.files[0];
    file.value = '';
    if (!chosen) return;
    chosen.arrayBuffer().then(function (data) { return plain(new Uint8Array(data)); })
      .then(function (bytes) { take(chosen.name, bytes, ready); },
        function (error) { say(chosen.name + ' could not be read: ' + error); });
  });
}
