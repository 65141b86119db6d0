// The page's figures (see bench/page): what it loads, how soon its first
// frame comes after the click, how soon a pointer move shows, and what it
// costs while idle and while a button is held still on the canvas. Medians of
// five fresh loads, each in a browser profile of its own.
import zlib from 'node:zlib';
import { browser, busy, moveto, press, serve, settle } from '../tests/web/support.mjs';

const runs = 5;
const idlems = 10000;  // each spell measured, after half a second, as bench/window measures the window's
const budget = { plain: 1.5e6, gzip: 600e3 };

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs) => `${Math.min(...xs).toFixed(2)} to ${Math.max(...xs).toFixed(2)}`;
const kb = (n) => (n / 1000).toFixed(1) + ' KB';

const server = await serve(undefined, Number(process.env.TAVRIN_PORT) || 0);
const files = new Map();
const first = [], whole = [], idle = [], held = [], latency = [];
for (let i = 0; i < runs; i++) {
  const chrome = await browser();
  const page = await chrome.newPage();
  page.on('response', async (r) => {
    try { files.set(new URL(r.url()).pathname, await r.buffer()); } catch { /* a redirect or no body */ }
  });
  await page.setViewport({ width: 1400, height: 1040 });
  await page.goto(server.url);
  await page.waitForFunction(() => document.getElementById('start')?.textContent === 'Click to start');
  await page.click('#start');
  await page.waitForFunction(() => window.tavrin.firstframeat !== null);
  // The whole main screen: the canvas white, the tool bar's Draw button drawn.
  await page.waitForFunction(() => {
    const c = document.getElementById('screen').getContext('2d');
    const at = (x, y) => Array.from(c.getImageData(x, y, 1, 1).data.slice(0, 3)).join();
    return at(300, 200) === '255,255,255' && at(3, 2) === '0,0,170' && at(50, 55) === '255,255,255';
  }, { polling: 'raf' });
  const times = await page.evaluate(() => [window.tavrin.firstframeat - window.tavrin.clickedat, performance.now() - window.tavrin.clickedat]);
  first.push(times[0]);
  whole.push(times[1]);
  await settle(page, 4000);  // the start-up tune over, its audio device let go
  // The pointer's tip drawn at each new place on the blue below the canvas.
  for (let k = 0; k < 20; k++) {
    const x = 200 + 20 * k;
    const t0 = performance.now();
    await moveto(page, x, 460);
    await page.waitForFunction((x) => {
      const d = document.getElementById('screen').getContext('2d').getImageData(x, 460, 1, 1).data;
      return d[0] === 0 && d[1] === 0 && d[2] === 0;
    }, { polling: 'raf' }, x);
    latency.push(performance.now() - t0);
    await settle(page, 50);
  }
  await moveto(page, 300, 200);
  await settle(page, 500);
  idle.push(100 * (await busy(page, idlems)) / idlems);
  await press(page, 72, 57);  // Draw, then the button held still on the canvas
  await moveto(page, 300, 200);
  await page.mouse.down();
  await settle(page, 500);
  held.push(100 * (await busy(page, idlems)) / idlems);
  await page.mouse.up();
  await chrome.close();
}
server.stop();

let plain = 0, packed = 0;
console.log('What the page loads:');
for (const [name, bytes] of [...files].sort()) {
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  plain += bytes.length;
  packed += gz;
  console.log(`  ${name.padEnd(16)} ${kb(bytes.length).padStart(10)} ${kb(gz).padStart(10)} gzip`);
}
console.log(`  ${'all'.padEnd(16)} ${kb(plain).padStart(10)} ${kb(packed).padStart(10)} gzip` +
  `   (budget ${kb(budget.plain)}, ${kb(budget.gzip)} gzip: ${plain < budget.plain && packed < budget.gzip ? 'within' : 'OVER'})`);
console.log(`First frame after the click:   ${median(first).toFixed(1)} ms (median of ${runs}; ${first.map((t) => t.toFixed(0)).join(', ')})`);
console.log(`Whole main screen after it:    ${median(whole).toFixed(1)} ms (median of ${runs})`);
console.log(`Pointer on screen after a move: ${median(latency).toFixed(1)} ms (median of ${latency.length}, the browser's round trip included)`);
console.log(`Idle, main thread:             ${median(idle).toFixed(2)}% of one core (median of ${runs}, ${spread(idle)}, ${idlems} ms each)`);
console.log(`Drawing, held still:           ${median(held).toFixed(2)}% of one core (median of ${runs}, ${spread(held)}, ${idlems} ms each)`);
