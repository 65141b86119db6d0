// The page's runner (?script=NAME, tavrin-script.js) against the native one
// (tavrin-replay) on the same scripts: the demo and ten minutes of short
// Draw strokes. The page's time runs from the program's start to its end,
// the script fetched and the WebAssembly instantiated before; the native
// time is the whole process. The browser compiles a function of the
// WebAssembly when it is first called, with its quick compiler, and
// optimises the functions that run often as the program goes: the first
// page folder is played a second time with every function optimised before
// the program starts (V8's --no-liftoff --no-wasm-lazy-compilation), which
// tells the program's own time from the compiling within it. Beside each
// page's time, the start-up: from the page's navigation to the program's
// start, which a user waits for too. Rounds interleaved, medians and the
// spread (the middle half of the rounds, over the median). Run it pinned,
// as bench/pagescripts does.
// Usage: node bench/pagescripts.mjs ROUNDS REPLAY NAME=PAGEDIR...
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { browser, open, serve } from '../tests/web/support.mjs';

const [rounds, replay, ...pages] = process.argv.slice(2);
const here = path.dirname(new URL(import.meta.url).pathname);

// Strokes of up to 15 pixels each way over 15 ms, 10 ms apart, after the
// Draw tool is chosen: 24,000 of them are ten minutes of the program's time.
function strokes() {
  let seed = 7;
  const pick = (lo, hi) => lo + ((seed = (seed * 1103515245 + 12345) % 2147483648) % (hi - lo + 1));
  const lines = ['wait 3000', 'move 70 57', 'down', 'wait 20', 'up', 'wait 20'];
  for (let k = 0; k < 24000; k++) {
    const x = pick(120, 615), y = pick(70, 430);
    lines.push(`move ${x} ${y}`, 'down', `move ${x + pick(-15, 15)} ${y + pick(-15, 15)} 15`, 'up', 'wait 10');
  }
  return lines.join('\n') + '\n';
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-pagescripts-'));
const scripts = { 'demo.script': fs.readFileSync(path.join(here, '..', 'data', 'demo.script')), 'strokes.script': strokes() };
for (const [name, text] of Object.entries(scripts)) fs.writeFileSync(path.join(work, name), text);

const optimisedfirst = ['--js-flags=--no-liftoff --no-wasm-lazy-compilation'];
const sites = pages.map((p) => {
  const [name, dir] = p.split('=');
  for (const s of Object.keys(scripts)) fs.copyFileSync(path.join(work, s), path.join(dir, s));
  return { name, dir, switches: [] };
});
sites.push({ ...sites[0], name: `${sites[0].name}, optimised first`, switches: optimisedfirst });

const times = {};  // side and script: ms of each round
const startups = {};  // and the page's start-up
const note = (side, script, ms, startup) => {
  (times[`${side} ${script}`] ||= []).push(ms);
  if (startup !== undefined) (startups[`${side} ${script}`] ||= []).push(startup);
};

async function onpage(site, script) {
  const server = await serve(site.dir);
  const chrome = await browser(site.switches);
  const page = await open(chrome, `${server.url}index.html?script=${script}`);
  await page.waitForFunction(() => window.tavrin.ended, { timeout: 600000, polling: 5 });
  const [ms, startup] = await page.evaluate(() => [window.tavrin.endedat - window.tavrin.clickedat, window.tavrin.clickedat]);
  await chrome.close();
  server.stop();
  return [ms, startup];
}

function native(script) {
  const t0 = process.hrtime.bigint();
  execFileSync(replay, [path.join(work, script)], { cwd: work });
  return Number(process.hrtime.bigint() - t0) / 1e6;
}

for (let r = 0; r < Number(rounds); r++) {
  for (const script of Object.keys(scripts)) {
    const sides = [{ name: 'native', run: async () => [native(script)] }, ...sites.map((s) => ({ name: s.name, run: () => onpage(s, script) }))];
    sides.sort(() => Math.random() - 0.5);
    for (const side of sides) note(side.name, script, ...(await side.run()));
  }
}

const sorted = (xs) => [...xs].sort((a, b) => a - b);
const median = (xs) => sorted(xs)[Math.floor(xs.length / 2)];
const spread = (xs) => {
  const s = sorted(xs), q = Math.floor(s.length / 4);
  return (s[s.length - 1 - q] - s[q]) / median(xs);
};
const width = Math.max(10, ...sites.map((s) => s.name.length));
console.log(`${'side'.padEnd(width)} script            median ms   spread   page/native   start-up ms`);
for (const script of Object.keys(scripts)) {
  const base = median(times[`native ${script}`]);
  for (const side of ['native', ...sites.map((s) => s.name)]) {
    const xs = times[`${side} ${script}`], up = startups[`${side} ${script}`];
    console.log(`${side.padEnd(width)} ${script.padEnd(16)} ${median(xs).toFixed(1).padStart(10)} ${(100 * spread(xs)).toFixed(1).padStart(7)}%`
      + `   ${(median(xs) / base).toFixed(2).padStart(11)}` + (up ? `   ${median(up).toFixed(0).padStart(11)}` : ''));
  }
}
fs.rmSync(work, { recursive: true, force: true });
