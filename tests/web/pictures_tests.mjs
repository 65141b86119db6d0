// The page's pictures beyond the program's own files: a link that carries
// the picture (its round trip, its sizes, and a server that never sees
// it), the Pictures list of what this browser keeps, the downloads as the
// program's saves write them, the status line's words, and the About box
// that names the page's help.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { PNG } from 'pngjs';
import { browser, command, here, moveto, open, press, serve, settle, start } from './support.mjs';

const replay = process.env.TAVRIN_REPLAY;
const filebutton = [20, 27], saveasitem = [30, 97], aboutbutton = [127, 27];
const drawbutton = [72, 57];
const canvas = { x1: 100, y1: 50, x2: 635, y2: 450 };
const columns = 536, rows = 401;

let server, chrome, scratch;
before(async () => {
  server = await serve();
  chrome = await browser();
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-pictures-'));
});
after(async () => {
  await chrome.close();
  server.stop();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// The canvas as the page's screen holds it, colour numbers row by row.
async function shown(page) {
  return page.evaluate((c) => {
    const s = Module.HEAPU8.subarray(Module._web_screen(), Module._web_screen() + 640 * 480);
    const out = [];
    for (let y = c.y1; y <= c.y2; y++) out.push(...s.subarray(y * 640 + c.x1, y * 640 + c.x2 + 1));
    return out;
  }, canvas);
}

async function showing(page, pixels, timeout = 8000) {
  const until = Date.now() + timeout;
  let differ;
  while (Date.now() < until) {
    const now = await shown(page);
    differ = now.filter((c, i) => c !== pixels[i]).length;
    if (differ === 0) return;
    await settle(page, 50);
  }
  assert.fail(`${differ} pixels of the canvas differ`);
}

// A picture file of the program's own format: the header, then column by column.
function dumpfile(pixels) {
  const header = Buffer.from(`${columns - 1}\r\n${rows - 1}\r\n`);
  const body = Buffer.alloc(columns * rows);
  for (let x = 0, k = 0; x < columns; x++)
    for (let y = 0; y < rows; y++) body[k++] = pixels[y * columns + x] + 28;
  return Buffer.concat([header, body]);
}

// The demo script's picture, as the native runner paints it.
function demo() {
  const dir = fs.mkdtempSync(path.join(scratch, 'demo-'));
  execFileSync(replay, [path.join(here, '..', '..', 'data', 'demo.script')], { cwd: dir });
  const png = PNG.sync.read(fs.readFileSync(path.join(dir, 'demo.png')));
  return png;
}

async function palette(page) {
  return page.evaluate(() => Array.from(Module.HEAPU8.subarray(Module._web_palette(), Module._web_palette() + 48)));
}

function canvasof(png, colours) {
  const out = [];
  for (let y = canvas.y1; y <= canvas.y2; y++)
    for (let x = canvas.x1; x <= canvas.x2; x++) {
      const i = (y * png.width + x) * 4;
      out.push(colours.findIndex((_, c) => colours[c * 3] === png.data[i] && colours[c * 3 + 1] === png.data[i + 1] && colours[c * 3 + 2] === png.data[i + 2]));
    }
  return out;
}

async function upload(page, name, bytes) {
  const file = path.join(scratch, name);
  fs.writeFileSync(file, bytes);
  await (await page.$('#file')).uploadFile(file);
}

async function status(page, pattern) {
  await page.waitForFunction((p) => new RegExp(p).test(document.getElementById('status').textContent), { timeout: 8000 }, pattern.source);
  return page.$eval('#status', (s) => s.textContent);
}

async function sharelink(page) {
  await command(page, '#share');
  await page.waitForFunction(() => document.getElementById('link').open);
  const made = await page.$eval('#linkfield', (f) => (f.hidden ? null : f.value));
  const text = await page.$eval('#linktext', (p) => p.textContent);
  await page.click(made ? '#linkclose' : '#linkdownload');
  return { link: made, text };
}

async function filecommand(page, item, name) {
  await press(page, ...filebutton);
  await press(page, ...item);
  await settle(page, 200);
  await page.keyboard.type(name, { delay: 20 });
  await page.keyboard.press('Enter');
  await settle(page, 300);
}

function downloads(page) {
  const dir = fs.mkdtempSync(path.join(scratch, 'downloads-'));
  return page.createCDPSession().then((session) => session.send('Browser.setDownloadBehavior',
    { behavior: 'allow', downloadPath: dir, browserContextId: page.browserContext().id })).then(() => dir);
}

async function downloaded(page, dir, name) {
  const file = path.join(dir, name);
  for (let i = 0; i < 100 && !fs.existsSync(file); i++) await settle(page, 50);
  return fs.readFileSync(file);
}

describe('the page\'s pictures', () => {
  test('Share link carries the picture in the fragment: the same canvas under its name as one undoable step, within its sizes, and never to the server', async () => {
    const maker = await open(chrome, server.url + 'index.html');
    await start(maker);
    const picture = canvasof(demo(), await palette(maker));
    await upload(maker, 'demo.dat', dumpfile(picture));
    assert.equal(await status(maker, /^Opened/), 'Opened demo.dat, kept in this browser');
    await showing(maker, picture);
    await settle(maker, 200);
    const { link } = await sharelink(maker);
    const fragment = link.slice(link.indexOf('#'));
    console.log(`the demo picture's link carries ${fragment.length} characters after the address`);
    assert.ok(fragment.length <= 8000, `${fragment.length} characters`);

    const opener = await open(chrome, link);
    await start(opener);
    await showing(opener, picture);
    assert.equal(await status(opener, /^Opened/), 'Opened the shared picture, demo.dat, kept in this browser');
    assert.equal(await opener.title(), 'Tavrin 3.1 — demo.dat');
    assert.equal(await opener.evaluate(() => location.hash), '', 'a reload does not open it again');
    await opener.click('#undo');
    await showing(opener, new Array(columns * rows).fill(15));
    const blank = (await sharelink(opener)).link;
    assert.ok(blank.length - blank.indexOf('#') <= 200, `a blank canvas's link: ${blank}`);
    // A link cut short, and one of a later version, are told and open nothing.
    for (const [cut, told] of [[link.slice(0, link.indexOf('#') + 400), 'it is damaged'], [link.replace('picture=1.', 'picture=2.'), 'it was made by another version of Tavrin']]) {
      await opener.evaluate((to) => { location.hash = to.slice(to.indexOf('#')); }, cut);
      assert.equal(await status(opener, /cannot be opened/), `The link's picture cannot be opened: ${told}`);
      await opener.evaluate(() => { document.getElementById('status').textContent = ''; });
    }
    await showing(opener, new Array(columns * rows).fill(15));

    // A picture of noise is too varied for a link: the page says so and offers the download.
    let seed = 7;
    const noise = picture.map(() => {
      seed ^= seed << 13; seed ^= seed >>> 17; seed ^= seed << 5;
      return (seed >>> 0) % 16;
    });
    const dir = await downloads(maker);
    await upload(maker, 'noise.dat', dumpfile(noise));
    await showing(maker, noise);
    await settle(maker, 200);
    const refused = await sharelink(maker);
    assert.ok(!refused.link, 'a link was made');
    assert.match(refused.text, /noise\.dat is too varied to fit in a link: it would take [\d,]+ characters/);
    assert.equal((await downloaded(maker, dir, 'noise.png')).subarray(1, 4).toString(), 'PNG');

    const data = fragment.slice(fragment.indexOf('.') + 1);
    const leaked = server.log.filter((line) => line.includes('picture=') || line.includes(data.slice(0, 16)) || line.includes(data.slice(-16)));
    assert.deepEqual(leaked, []);
    assert.deepEqual([...maker.errors, ...opener.errors], []);
    await maker.close();
    await opener.close();
  });

});

describe('a page that runs', () => {
  let page;
  // A red 20 x 10 PNG that the installed page is asked to open from the desktop, before Tavrin starts.
  const red = new PNG({ width: 20, height: 10 });
  for (let i = 0; i < red.data.length; i += 4) red.data.set([170, 0, 0, 255], i);
  before(async () => {
    page = await open(chrome, 'about:blank');
    await page.evaluateOnNewDocument((base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const launched = { getFile: async () => new File([bytes], 'launched.png', { type: 'image/png' }) };
      Object.defineProperty(window, 'launchQueue', { value: { setConsumer: (consume) => setTimeout(() => consume({ files: [launched] }), 0) } });
    }, PNG.sync.write(red).toString('base64'));
    await page.goto(server.url + 'index.html');
    await start(page);
  });
  after(async () => {
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('opens a file the installed page was asked to open, once Tavrin has started', async () => {
    assert.equal(await status(page, /launched/), 'Opened launched.png, kept in this browser');
    assert.match(await page.title(), /^Tavrin 3.1 — launched\.png/);
    const at = (x, y) => page.evaluate((x, y) => Module.HEAPU8[Module._web_screen() + y * 640 + x], x, y);
    assert.deepEqual([await at(119, 59), await at(120, 59)], [4, 15]);
  });

  test('Pictures lists what this browser keeps, newest first, to open, download or delete after one question', async () => {
    const dir = await downloads(page);
    await filecommand(page, saveasitem, 'first.dat');
    const first = await shown(page);
    await press(page, ...drawbutton);
    await moveto(page, 200, 200);
    await page.mouse.down();
    await moveto(page, 300, 260, 10);
    await page.mouse.up();
    await settle(page, 200);
    await filecommand(page, saveasitem, 'second.png');

    // Download PNG is the file Save As .png wrote.
    await command(page, '#png');
    assert.deepEqual(await downloaded(page, dir, 'second.png'), Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/pictures/second.png')))));

    await command(page, '#pictures');
    const listrows = () => page.$$eval('#listitems li', (lis) => lis.map((li) => Array.from(li.children, (c) => c.textContent)));
    const listed = await listrows();
    assert.deepEqual(listed.map((r) => r[0]), ['second.png', 'first.dat', 'launched.png']);
    assert.match(listed[1][1], /^210 KB$/);
    assert.equal(listed[0][3], 'OpenDownload PNGDelete');
    const row = (name) => `#listitems li[data-name="${name}"]`;
    await page.click(`${row('first.dat')} button:nth-of-type(2)`);
    assert.equal((await downloaded(page, dir, 'first.dat')).length, 10 + columns * rows);

    await page.click(`${row('first.dat')} button:nth-of-type(3)`);
    assert.match(await page.$eval(row('first.dat'), (r) => r.textContent), /Delete first\.dat for good\?/);
    await page.click(`${row('first.dat')} button:nth-of-type(2)`);  // Keep
    assert.deepEqual((await listrows()).map((r) => r[0]), ['second.png', 'first.dat', 'launched.png']);
    await page.click(`${row('second.png')} button:nth-of-type(3)`);
    await page.click(`${row('second.png')} button:nth-of-type(1)`); // Delete
    assert.deepEqual((await listrows()).map((r) => r[0]), ['first.dat', 'launched.png']);
    assert.equal(await page.evaluate(() => FS.analyzePath('/pictures/second.png').exists), false);

    await page.click(`${row('first.dat')} button:nth-of-type(1)`); // Open
    await showing(page, first);
    assert.equal(await status(page, /^Opened/), 'Opened first.dat');
    assert.equal(await page.title(), 'Tavrin 3.1 — first.dat');

    // A file that is no picture is told so, and not kept.
    await upload(page, 'notes.txt', 'no picture\n');
    assert.equal(await status(page, /notes/), 'notes.txt was not opened: not a picture');
    assert.equal(await page.evaluate(() => FS.analyzePath('/pictures/notes.txt').exists), false);
    await press(page, 170, 150);   // OK in the program's message box
  });

  test('the About box names the page\'s help, and is the window\'s About box but for that line', async () => {
    const dir = fs.mkdtempSync(path.join(scratch, 'about-'));
    fs.writeFileSync(path.join(dir, 'about.script'), `wait 3500\nmove ${aboutbutton.join(' ')}\ndown\nwait 30\nup\nwait 300\nshot about.png\n`);
    execFileSync(replay, ['about.script'], { cwd: dir });
    const native = PNG.sync.read(fs.readFileSync(path.join(dir, 'about.png')));
    const colours = await palette(page);
    await press(page, ...aboutbutton);
    await settle(page, 300);
    const s = await page.evaluate(() => Array.from(Module.HEAPU8.subarray(Module._web_screen(), Module._web_screen() + 640 * 480)));
    const helpline = (x, y) => x >= 205 && x < 450 && y >= 145 && y < 160;
    let inline = 0, elsewhere = 0;
    for (let y = 100; y <= 200; y++)        // the box
      for (let x = 200; x <= 450; x++) {
        const i = (y * 640 + x) * 4;
        const c = colours.findIndex((_, k) => colours[k * 3] === native.data[i] && colours[k * 3 + 1] === native.data[i + 1] && colours[k * 3 + 2] === native.data[i + 2]);
        if (c !== s[y * 640 + x]) helpline(x, y) ? inline++ : elsewhere++;
      }
    assert.equal(elsewhere, 0, 'pixels of the box differ outside the help line');
    assert.ok(inline > 50, `${inline} pixels of the help line differ`);
    await press(page, 500, 400);
    assert.ok((await fetch(server.url + await page.$eval('#help', (a) => a.getAttribute('href')))).ok, 'the help page');
  });
});
