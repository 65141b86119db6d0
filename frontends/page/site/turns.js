// The program's turns. The program runs on the page's own thread and hands
// the browser a turn through Asyncify: pause() is given the program's
// resume, and calls it when the turn is over. A turn of 0 ms comes back
// through a message, which browsers do not slow down as they do nested
// timers; longer ones through a timer, and a wakeable one at once when an
// input comes (wake).
const channel = new MessageChannel();
let quick = null;
let waking = null;
channel.port1.onmessage = function () {
  const resume = quick;
  quick = null;
  if (resume) carryon(resume);
};

// The program ends the process with exit(), which the runtime throws up
// through whatever resumed the program: the end, not an error.
export function carryon(resume) {
  try {
    resume();
  } catch (e) {
    if (!(e && e.name === 'ExitStatus')) throw e;
  }
}

export function pause(ms, wakeable, resume) {
  if (ms === 0) {
    quick = resume;
    channel.port2.postMessage(0);
    return;
  }
  let done = false;
  const finish = function () {
    if (done) return;
    done = true;
    clearTimeout(timer);
    waking = null;
    carryon(resume);
  };
  const timer = setTimeout(finish, ms);
  waking = wakeable ? finish : null;
}

// An input came: a wakeable pause ends now.
export function wake() {
  if (waking) waking();
}
