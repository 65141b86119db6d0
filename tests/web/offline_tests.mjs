// The page offline and installed: Chromium finds it installable, with the
// desktop's icons and file handlers for Tavrin pictures and PNG files;
// after one load it reloads without a network to its first frame within
// 1.5 s; and a new build put over the old one is taken at the next reload,
// then kept for use without a network in its turn.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { browser, open, pagedir, serve } from './support.mjs';

let chrome;
const hosts = [];
before(async () => {
  chrome = await browser();
});
after(async () => {
  await chrome.close();
  for (const h of hosts) {
    h.server.stop();
    fs.rmSync(h.dir, { recursive: true, force: true });
  }
});

// The built page copied to a static host of its own, one folder as the
// README says, which a test may switch off or deploy a new build to.
async function host() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-host-'));
  fs.cpSync(pagedir, dir, { recursive: true });
  const h = { dir, server: await serve(dir) };
  hosts.push(h);
  return h;
}

// Once the page's worker has kept every file of the build.
async function kept(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    const files = await fetch('offline-files.js').then((r) => r.text());
    const stamp = /stamp: '(\w+)'/.exec(files)[1];
    const c = names.includes('tavrin-' + stamp) && await caches.open('tavrin-' + stamp);
    return c && (await c.keys()).length === (files.match(/^ {4}'/gm) || []).length && navigator.serviceWorker.controller;
  }, { polling: 100, timeout: 10000 });
}

// From a reload to the program's first frame, as a user who clicks at once.
async function reloaded(page) {
  const began = Date.now();
  await page.reload();
  await page.waitForFunction(() => document.getElementById('start')?.textContent === 'Click to start', { polling: 10 });
  await page.click('#start');
  await page.waitForFunction(() => window.tavrin.firstframeat !== null, { polling: 10 });
  return Date.now() - began;
}

describe('the page offline and installed', () => {
  test('is installable, with the desktop\'s icons and file handlers for Tavrin pictures and PNG files', async () => {
    const { server } = await host();
    const page = await chrome.defaultBrowserContext().newPage();  // a private window's page is never installable
    await page.goto(server.url + 'index.html');
    await kept(page);
    const session = await page.createCDPSession();
    assert.deepEqual((await session.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const manifest = await session.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.deepEqual(manifest.manifest.icons.map((i) => i.sizes), ['48x48', '128x128', '256x256']);
    for (const icon of manifest.manifest.icons) assert.equal((await fetch(icon.url)).headers.get('content-type'), 'image/png');
    // Chromium keeps the file handlers to itself until the page is installed: they are read as declared.
    const handlers = JSON.parse(manifest.data).file_handlers.flatMap((h) => Object.values(h.accept).flat());
    assert.deepEqual(handlers.sort(), ['.dat', '.png']);
    await page.close();
  });

  test('reloads without a network to its first frame within 1.5 s', async () => {
    const { server } = await host();
    const page = await open(chrome, server.url + 'index.html');
    await kept(page);
    server.stop();
    const ms = await reloaded(page);
    console.log(`without a network: the first frame ${ms} ms after the reload`);
    assert.ok(ms <= 1500, `${ms} ms`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('takes a new build at the next reload, and keeps it for use without a network', async () => {
    const { dir, server } = await host();
    const page = await open(chrome, server.url + 'index.html');
    await kept(page);
    // The next build: another stamp, and a mark on its page and in its style.
    const later = new Date(Date.now() + 60000);
    const rewrite = (name, change) => {
      const file = path.join(dir, name);
      fs.writeFileSync(file, change(fs.readFileSync(file, 'utf8')));
      fs.utimesSync(file, later, later);
    };
    rewrite('index.html', (t) => t.replace('<title>', '<meta name="build" content="next">\n<title>'));
    rewrite('page.css', (t) => t + '#bar { outline: 1px solid rgb(1, 2, 3); }\n');
    rewrite('offline-files.js', (t) => t.replace(/stamp: '\w+'/, "stamp: 'next'"));
    const next = () => page.evaluate(() => [document.querySelector('meta[name=build]')?.content,
      getComputedStyle(document.getElementById('bar')).outlineColor]);
    await page.reload();
    assert.deepEqual(await next(), ['next', 'rgb(1, 2, 3)']);
    await kept(page);
    await page.waitForFunction(async () => (await caches.keys()).join() === 'tavrin-next', { polling: 100, timeout: 5000 });
    server.stop();
    await reloaded(page);
    assert.deepEqual(await next(), ['next', 'rgb(1, 2, 3)']);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
