// What the page was opened with, opened once the program runs: a picture
// carried by the link (share.js), and the files the installed page was asked
// to open from the desktop (the manifest's file handlers). A link followed
// while the program runs opens at once.
import { putfile } from './bar.js';
import { openshared, unfragment } from './share.js';
import { page, say } from './state.js';

const hint = document.getElementById('hint');
const waiting = [];           // what to open once the program runs
let reading = Promise.resolve();

function arrive(open) {
  if (page.running) open();
  else waiting.push(open);
}

function readlink() {
  reading = reading.then(() => unfragment(location.hash)).then(function (shared) {
    if (!shared) return;
    if (shared.problem) {
      say(`The link's picture cannot be opened: ${shared.problem}`);
      return;
    }
    if (!page.running) hint.textContent = `The link carries a picture, ${shared.name}: it opens once Tavrin has started.`;
    arrive(function () { openshared(shared); });
  });
}

// On loading the page.
export function arrivals() {
  readlink();
  window.addEventListener('hashchange', readlink);
  if ('launchQueue' in window) {
    window.launchQueue.setConsumer(function (launch) {
      for (const handle of launch.files)
        handle.getFile().then(function (file) { arrive(function () { putfile(file); }); });
    });
  }
}

// The program has started: what came with the page is opened.
export function started() {
  reading.then(function () {
    for (const open of waiting.splice(0)) open();
  });
}
