// The page's runner (?script=NAME, tavrin-script.js) against the native one
// (tavrin-replay) on the same scripts: the demo and ten minutes of short
// Draw strokes. The page's time runs from the program's start to its end,
// the script fetched and the WebAssembly compiled before; the native time
// is the whole process. Rounds interleaved, medians and the spread (the
// middle half of the rounds, over the median). Run it pinned, as
// bench/pagescripts does.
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

const sites = pages.map((p) => {
  const [name, dir] = p.split('=');
  for (const s of Object.keys(scripts)) fs.copyFileSync(path.join(work, s), path.join(dir, s));
  return { name, dir };
});

const times = {};  // side and script: ms of each round
const note = (side, script, ms) => ((times[`${side} ${script}`] ||= []).push(ms));

async function onpage(site, script) {
  const server = await serve(site.dir);
  const chrome = await browser();
  const page = await open(chrome, `${server.url}index.html?script=${script}`);
  await page.waitForFunction(() => window.tavrin.ended, { timeout: 600000, polling: 5 });
  const ms = await page.evaluate(() => window.tavrin.endedat - window.tavrin.clickedat);
  await chrome.close();
  server.stop();
  return ms;
}

function native(script) {
  const t0 = process.hrtime.bigint();
  execFileSync(replay, [path.join(work, script)], { cwd: work });
  return Number(process.hrtime.bigint() - t0) / 1e6;
}

for (let r = 0; r < Number(rounds); r++) {
  for (const script of Object.keys(scripts)) {
    const sides = [{ name: 'native', run: () => native(script) }, ...sites.map((s) => ({ name: s.name, run: () => onpage(s, script) }))];
    sides.sort(() => Math.random() - 0.5);
    for (const side of sides) note(side.name, script, await side.run());
  }
}

const sorted = (xs) => [...xs].sort((a, b) => a - b);
const median = (xs) => sorted(xs)[Math.floor(xs.length / 2)];
const spread = (xs) => {
  const s = sorted(xs), q = Math.floor(s.length / 4);
  return (s[s.length - 1 - q] - s[q]) / median(xs);
};
console.log('side       script            median ms   spread   page/native');
for (const script of Object.keys(scripts)) {
  const base = median(times[`native ${script}`]);
  for (const side of ['native', ...sites.map((s) => s.name)]) {
    const xs = times[`${side} ${script}`];
    console.log(`${side.padEnd(10)} ${script.padEnd(16)} ${median(xs).toFixed(1).padStart(10)} ${(100 * spread(xs)).toFixed(1).padStart(7)}%`
      + `   ${(median(xs) / base).toFixed(2)}`);
  }
}
fs.rmSync(work, { recursive: true, force: true });
