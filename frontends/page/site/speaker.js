// The PC speaker in Web Audio: a square wave whose frequency and level
// change at the program times the program stamps its changes with, so that
// a 1 ms beep is a 1 ms click. Browsers start sound only after a click.
import { page } from './state.js';

const level = 0.08;          // the square wave's amplitude, well below full scale
const lead = 0.03;           // s between a change's program time and its sound, for the scheduling
const rest = 2000;           // ms of silence after which the audio device is let go to sleep
const speaker = { audio: null, wave: null, gain: null, offset: null, sleeper: null };

// On the click that starts the program.
export function startaudio() {
  try {
    const audio = new AudioContext();
    const wave = audio.createOscillator();
    const gain = audio.createGain();
    wave.type = 'square';
    gain.gain.value = 0;
    wave.connect(gain).connect(audio.destination);
    wave.start();
    Object.assign(speaker, { audio, wave, gain });
    page.wavetype = wave.type;
  } catch (error) {
    speaker.audio = null;    // no sound: the program runs on silent
  }
}

export function stopaudio() {
  if (speaker.audio) speaker.audio.close();
}

// The speaker at hz (0 silent) from program time ms on.
export function tone(hz, ms) {
  const s = speaker;
  page.tones.push([hz, ms]);
  if (!s.audio) return;
  clearTimeout(s.sleeper);
  if (s.audio.state === 'suspended') s.audio.resume();
  let at = ms / 1000 + s.offset;
  if (s.offset === null || at < s.audio.currentTime) {
    s.offset = s.audio.currentTime + lead - ms / 1000;
    at = ms / 1000 + s.offset;
  }
  if (hz > 0) s.wave.frequency.setValueAtTime(hz, at);
  s.gain.gain.setValueAtTime(hz > 0 ? level : 0, at);
  if (hz === 0)
    s.sleeper = setTimeout(function () { s.audio.suspend(); s.offset = null; }, rest);
}
