// The page in a real headless Chromium, through real input events: it
// starts on a click, shows the screen at a whole scale with the driver's
// pointer, draws, keeps saved pictures across a reload, downloads and opens
// pictures, and idles cheaply.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { browser, busy, moveto, open, press, pixel, serve, settle, start, waitpixel, where } from './support.mjs';

// Where the program's screen has what, in screen pixels.
const drawbutton = [72, 57];
const filebutton = [20, 27];
const saveasitem = [30, 97];
const openitem = [30, 65];
const exititem = [30, 112];
const inside = [300, 200];          // white canvas
const border = [300, 460];          // light blue below the canvas
const black = 0, lightgrey = 7, lightblue = 9, white = 15;

let server, chrome;
before(async () => {
  server = await serve();
  chrome = await browser();
});
after(async () => {
  await chrome.close();
  server.stop();
});

async function stroke(page, from, to) {
  await press(page, ...drawbutton);
  await moveto(page, ...from);
  await page.mouse.down();
  await settle(page, 50);
  await moveto(page, ...to, 20);
  await settle(page, 50);
  await page.mouse.up();
  await settle(page, 100);
}

// File, then an item of its menu, then a name typed into the dialog.
async function filecommand(page, item, name) {
  await press(page, ...filebutton);
  await press(page, ...item);
  await settle(page, 200);
  await page.keyboard.type(name, { delay: 20 });
  await page.keyboard.press('Enter');
  await settle(page, 300);
}

describe('the page', () => {
  test('starts on a click, at the largest whole scale, with the driver\'s pointer over the hidden browser pointer', async () => {
    for (const deviceScaleFactor of [1, 2]) {
      const page = await open(chrome, server.url + 'index.html', { width: 1400, height: 1040, deviceScaleFactor });
      assert.equal(await page.$eval('#start', (b) => b.isConnected), true);
      await start(page);
      const size = await page.$eval('#screen', (c) => [c.getBoundingClientRect().width, c.getBoundingClientRect().height]);
      // 1400 x 1010 CSS pixels below the bar: scale 2 at 1x, 4 device pixels (2 CSS) at 2x.
      assert.deepEqual(size, [1280, 960]);
      assert.equal(await page.$eval('#screen', (c) => getComputedStyle(c).cursor), 'none');
      await waitpixel(page, ...inside, white);
      await moveto(page, ...border);
      await waitpixel(page, ...border, black);                       // the arrow's tip
      await waitpixel(page, border[0] + 1, border[1] + 2, white);    // and its fill
      await moveto(page, 500, 300);
      await waitpixel(page, ...border, lightblue);
      if (process.env.TAVRIN_LOOK)
        await page.screenshot({ path: path.join(process.env.TAVRIN_LOOK, `page-${deviceScaleFactor}x.png`) });
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });

  test('plays the start-up tune as a square wave at the frequencies the PC\'s timer makes, note for note as the runner logs it', async () => {
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-tune-'));
    fs.writeFileSync(path.join(scratch, 'tune.script'), 'wait 4000\n');
    execFileSync(process.env.TAVRIN_REPLAY, ['tune.script', '--tones', 'tones.txt'], { cwd: scratch });
    const logged = fs.readFileSync(path.join(scratch, 'tones.txt'), 'utf8').trim().split('\n').map((l) => l.split(' ').map(Number));
    fs.rmSync(scratch, { recursive: true, force: true });
    const page = await open(chrome, server.url + 'index.html');
    await start(page);
    const played = await page.evaluate(() => window.tavrin.tones);
    const timer = 1193182;
    assert.deepEqual(played.map(([hz]) => hz), logged.map(([, hz]) => (hz ? timer / Math.floor(timer / hz) : 0)));
    for (let i = 1; i < played.length; i++)  // each note lasts at least its 150 ms of delay
      if (played[i][0] === 0) assert.ok(played[i][1] - played[i - 1][1] >= 149, `note ${i} lasted ${played[i][1] - played[i - 1][1]} ms`);
    assert.equal(await page.evaluate(() => window.tavrin.wavetype), 'square');
    await page.close();
  });

  test('draws a stroke with Draw, and Save As keeps the picture in the browser\'s folder across a reload', async () => {
    const page = await open(chrome, server.url + 'index.html');
    await start(page);
    await stroke(page, [200, 200], [300, 240]);
    for (const [x, y] of [[200, 200], [250, 220], [300, 240]])
      assert.equal(await pixel(page, x, y), black, `(${x}, ${y}) after the stroke`);
    assert.equal(await pixel(page, 250, 230), white);
    // Backspace takes back the x: the name is web1.dat.
    await press(page, ...filebutton);
    await press(page, ...saveasitem);
    await settle(page, 200);
    await page.keyboard.type('webx', { delay: 20 });
    await page.keyboard.press('Backspace');
    await page.keyboard.type('1.dat', { delay: 20 });
    await page.keyboard.press('Enter');
    await settle(page, 500);

    await page.reload();
    await start(page);
    assert.ok((await page.evaluate(() => FS.readdir('/pictures'))).includes('web1.dat'));
    await waitpixel(page, 250, 220, white);
    await filecommand(page, openitem, 'web1.dat');
    await waitpixel(page, 250, 220, black);
    assert.equal(await pixel(page, 250, 230), white);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('takes a click pressed and let go between two of the program\'s turns, as a tap comes, and opens the File menu', async () => {
    const page = await open(chrome, server.url + 'index.html');
    await start(page);
    await moveto(page, ...filebutton);
    await settle(page, 100);
    assert.equal(await pixel(page, 20, 88), lightblue, 'no menu yet');
    // What the page's handlers hand over when the press and the release come in one turn, and a move
    // over File that wakes the program.
    const [px, py] = await where(page, ...filebutton);
    await page.evaluate((px, py) => {
      Module._web_buttons(1);
      Module._web_buttons(0);
      document.dispatchEvent(new PointerEvent('pointermove', { clientX: px, clientY: py }));
    }, px, py);
    await waitpixel(page, 20, 88, lightgrey);
    await page.close();
  });

  test('draws a quick stroke through every position the browser coalesced into one event', async () => {
    const page = await open(chrome, server.url + 'index.html');
    await start(page);
    await press(page, ...drawbutton);
    await moveto(page, 200, 300);
    await page.mouse.down();
    await settle(page, 50);
    // A zigzag sent all at once: the browser hands it over as one event.
    const zigzag = [[225, 330], [250, 360], [275, 330], [300, 300]];
    const points = await Promise.all(zigzag.map(([x, y]) => where(page, x, y)));
    await Promise.all(points.map(([px, py]) => page.mouse.move(px, py)));
    await settle(page, 100);
    await page.mouse.up();
    await settle(page, 100);
    assert.equal(await pixel(page, 250, 360), black, 'the zigzag\'s lowest point');
    assert.equal(await pixel(page, 250, 300), white, 'no short cut between its ends');
    await page.close();
  });

  test('downloads the picture as PNG and in the program\'s own format, and opens a file from the computer', async () => {
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-downloads-'));
    const page = await open(chrome, server.url + 'index.html');
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId: page.browserContext().id });
    await start(page);
    await stroke(page, [101 + 10, 51 + 20], [101 + 10, 51 + 30]);   // a short upright line near the corner
    await page.click('#dump');
    await page.click('#png');
    const files = () => fs.readdirSync(downloads).filter((f) => !f.endsWith('.crdownload')).sort();
    for (let i = 0; i < 100 && files().length < 2; i++) await settle(page, 50);
    assert.deepEqual(files(), ['tempo.dat', 'tempo.png']);

    const dump = fs.readFileSync(path.join(downloads, 'tempo.dat'));
    const header = '535\r\n400\r\n';
    assert.equal(dump.subarray(0, header.length).toString(), header);
    assert.equal(dump.length, header.length + 536 * 401);
    const at = (x, y) => dump[header.length + (x - 100) * 401 + (y - 50)] - 28;   // column by column
    assert.equal(at(111, 81), black);
    assert.equal(at(112, 81), white);
    const png = fs.readFileSync(path.join(downloads, 'tempo.png'));
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    assert.equal(png.readUInt32BE(16), 536);
    assert.equal(png.readUInt32BE(20), 401);

    // A red 10 x 10 picture of the program's own format, opened at the canvas's corner.
    const red = Buffer.concat([Buffer.from('9\r\n9\r\n'), Buffer.alloc(100, 4 + 28)]);
    const upload = path.join(downloads, 'red square.dat');
    fs.writeFileSync(upload, red);
    const input = await page.$('#file');
    await input.uploadFile(upload);
    await waitpixel(page, 105, 55, 4, 8000);
    assert.equal(await pixel(page, 115, 65), white);
    assert.ok(await page.evaluate(() => FS.readdir('/pictures').includes('red_square.dat')));
    // The same name again replaces nothing: the second file comes in beside the first.
    await input.uploadFile(upload);
    await page.waitForFunction(() => FS.readdir('/pictures').includes('red_square~2.dat'));
    assert.equal(await page.evaluate(() => FS.readFile('/pictures/red_square.dat').length), red.length);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('undoes and redoes with the window\'s keys and the bar\'s buttons, and the title follows the picture', async () => {
    const page = await open(chrome, server.url + 'index.html');
    await start(page);
    assert.equal(await page.title(), 'Tavrin 3.1 — tempo.dat');
    await stroke(page, [200, 300], [300, 300]);
    await settle(page, 200);
    assert.equal(await page.title(), 'Tavrin 3.1 — tempo.dat *');
    await moveto(page, 500, 400);
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    await waitpixel(page, 250, 300, white);
    await page.keyboard.down('Control');
    await page.keyboard.press('y');
    await page.keyboard.up('Control');
    await waitpixel(page, 250, 300, black);
    await page.click('#undo');
    await waitpixel(page, 250, 300, white);
    await page.click('#redo');
    await waitpixel(page, 250, 300, black);
    await filecommand(page, saveasitem, 'title.dat');
    await settle(page, 300);
    assert.equal(await page.title(), 'Tavrin 3.1 — title.dat');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('ends on File, Exit and offers to start again, its folder kept', async () => {
    const page = await open(chrome, server.url + 'index.html');
    await start(page);
    await filecommand(page, saveasitem, 'kept.dat');
    await press(page, ...filebutton);
    await press(page, ...exititem);
    await page.waitForFunction(() => document.getElementById('start')?.textContent === 'Tavrin has ended. Click to start again');
    assert.equal(await page.evaluate(() => window.tavrin.exitcode), 1);
    await Promise.all([page.waitForNavigation(), page.click('#start')]);
    await start(page);
    assert.ok((await page.evaluate(() => FS.readdir('/pictures'))).includes('kept.dat'));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('keeps an unsaved picture in the browser when the program ends and offers it at the next start', async () => {
    const page = await open(chrome, server.url + 'index.html');
    await start(page);
    await stroke(page, [150, 400], [350, 400]);
    await press(page, ...filebutton);
    await press(page, ...exititem);
    await page.waitForFunction(() => document.getElementById('start')?.textContent === 'Tavrin has ended. Click to start again');
    await Promise.all([page.waitForNavigation(), page.click('#start')]);
    await start(page);
    await page.waitForFunction(() => document.getElementById('offer').open, { timeout: 10000 });
    assert.match(await page.$eval('#offertext', (p) => p.textContent), /had not been saved, and Tavrin kept it/);
    await page.click('#offer button[value="0"]');
    await waitpixel(page, 250, 400, black);
    await settle(page, 300);
    assert.match(await page.title(), /recovered/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('costs under 5% of one core while nothing happens', async () => {
    const page = await open(chrome, server.url + 'index.html');
    await start(page);
    await moveto(page, ...inside);
    await settle(page, 4000);            // the start-up tune is over
    const ms = 3000;
    const spent = await busy(page, ms);
    assert.ok(spent < ms * 0.05, `the idle page spent ${spent.toFixed(1)} ms of ${ms} ms on its main thread`);
    await page.close();
  });
});
