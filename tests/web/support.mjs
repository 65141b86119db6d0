// What the page's tests share: the built page served by Python's
// http.server, Debian's Chromium started headless through puppeteer-core,
// the page's screen read back and pressed on through real input events, and
// the native runner's shots read as colour numbers.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

export const pagedir = process.env.TAVRIN_PAGE;
export const chromium = process.env.TAVRIN_CHROMIUM || '/usr/bin/chromium';
if (!pagedir) throw new Error('TAVRIN_PAGE must name the built page (build/web/page)');

async function freeport() {
  const probe = net.createServer();
  probe.listen(0, '127.0.0.1');
  await once(probe, 'listening');
  const { port } = probe.address();
  probe.close();
  return port;
}

// A server over dir on port (0: a free one) until stop() is called; its
// base address in url, and in log every line it logged (a line for each
// request).
export async function serve(dir = pagedir, port = 0) {
  port ||= await freeport();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  const log = [];
  server.stderr.setEncoding('utf8');
  server.stderr.on('data', (text) => log.push(...text.split('\n').filter(Boolean)));
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; i++) {
    try {
      if ((await fetch(url + 'index.html')).ok) break;
    } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 50));
  }
  return { url, log, stop: () => server.kill() };
}

// A headless Chromium of its own profile, with any further command-line
// switches.
export async function browser(switches = []) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required', ...switches],
  });
}

// One server over the built page and one Chromium for all the tests of a
// file: started before its first test, stopped after its last; the fields
// are set by the time a test runs.
export function sharedsite() {
  const site = { server: null, chrome: null };
  before(async () => {
    site.server = await serve();
    site.chrome = await browser();
  });
  after(async () => {
    await site.chrome.close();
    site.server.stop();
  });
  return site;
}

// A page in a browser context of its own, so that each test starts with an
// empty folder; a reload keeps the folder, as in a user's browser.
export async function open(b, url, viewport = { width: 1400, height: 1040, deviceScaleFactor: 1 }) {
  const context = await b.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

// Loads as a user does: the page, then a click on "Click to start", then
// the main screen's first frame, and the start-up tune (3.3 s) played out,
// before which the program takes no input.
export async function start(page) {
  await page.waitForFunction(() => document.getElementById('start')?.textContent === 'Click to start');
  await page.click('#start');
  await page.waitForFunction(() => window.tavrin.firstframeat !== null);
  await settle(page, tune);
}

const tune = 3600;

// The page position of screen pixel (x, y): its centre, at whatever scale.
export async function where(page, x, y) {
  const r = await page.$eval('#screen', (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
  return [r[0] + (x + 0.5) * r[2] / 640, r[1] + (y + 0.5) * r[3] / 480];
}

// A click on one of the bar's commands as a user gives it: through Menu
// where the command is folded away.
export async function command(page, selector) {
  if (await page.$eval(selector, (c) => c.getBoundingClientRect().width === 0)) await page.click('#menu');
  await page.click(selector);
}

export async function moveto(page, x, y, steps = 1) {
  const [px, py] = await where(page, x, y);
  await page.mouse.move(px, py, { steps });
}

// A press and release of the left button on screen pixel (x, y), with the
// program given time to see each.
export async function press(page, x, y) {
  await moveto(page, x, y);
  await page.mouse.down();
  await settle(page, 80);
  await page.mouse.up();
  await settle(page, 150);
}

export async function settle(page, ms) {
  await new Promise((r) => setTimeout(r, ms));
}

// Colour number of screen pixel (x, y) as the page's canvas shows it.
export async function pixel(page, x, y) {
  return page.evaluate((x, y) => {
    const d = document.getElementById('screen').getContext('2d').getImageData(x, y, 1, 1).data;
    const p = Module.HEAPU8.subarray(Module._web_palette(), Module._web_palette() + 48);
    for (let c = 0; c < 16; c++)
      if (p[c * 3] === d[0] && p[c * 3 + 1] === d[1] && p[c * 3 + 2] === d[2]) return c;
    return -1;
  }, x, y);
}

export async function waitpixel(page, x, y, colour, timeout = 5000) {
  const until = Date.now() + timeout;
  let seen;
  while (Date.now() < until) {
    if ((seen = await pixel(page, x, y)) === colour) return;
    await settle(page, 30);
  }
  throw new Error(`screen pixel (${x}, ${y}) is colour ${seen}, not ${colour}`);
}

// Main-thread time the page spent on tasks, in ms, over ms of wall time.
export async function busy(page, ms) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const task = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await task();
  await settle(page, ms);
  const after = await task();
  await session.detach();
  return (after - before) * 1000;
}

export const here = path.dirname(new URL(import.meta.url).pathname);

// The colour numbers of the runner's shot: an 8-bit palette PNG, unfiltered.
export function indices(file) {
  const png = fs.readFileSync(file);
  const data = [];
  let width = 0, height = 0;
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at), type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
      assert.deepEqual([body[8], body[9], body[12]], [8, 3, 0], `${file}: 8-bit palette, not interlaced`);
    } else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const out = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) {
    assert.equal(raw[y * (width + 1)], 0, `${file}: row ${y} unfiltered`);
    out.set(raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1)), y * width);
  }
  return out;
}

export function differences(a, b) {
  let count = 0, first = null;
  for (let i = 0; i < a.length; i++)
    if (a[i] !== b[i]) {
      count++;
      first ??= `(${i % 640}, ${Math.floor(i / 640)}): ${a[i]} natively, ${b[i]} on the page`;
    }
  return count ? `${count} pixels differ, the first at ${first}` : '';
}
