// What the page's modules share: the page's record, which the page's tests
// read as window.tavrin, and the status line at the end of the bar.
export const page = {
  running: false,
  ended: false,
  clickedat: null,       // performance.now() of the click that started the program
  firstframeat: null,    // and of the first frame shown after it
  shots: {},             // ?script: each shot's colour numbers, by file name
  tones: [],             // every speaker change: frequency (0 silent) and program time in ms
  name: null,            // the picture's name, from the title
  exitcode: null,
  wavetype: null,        // the speaker's wave, once sound has started
  recording: false,      // the session is recorded (the Record switch was on at the start)
  playing: false,        // a recording plays; the page's input is let go by until it ends
  recordingbytes: null,  // () => the recording so far, gzip-compressed (a promise)
  timelapsebytes: null,  // () => the recorded session's time-lapse, a GIF, or null
};
window.tavrin = page;

const status = document.getElementById('status');

// A line for the user beside the bar's buttons, whole in its tooltip where
// the bar has no room for all of it.
export function say(text) {
  status.textContent = text;
  status.title = text;
}
