// The page in a real headless Chromium, through real input events: it
// starts on a click, shows the screen at a whole scale with the driver's
// pointer, shows rubber bands whole, draws, keeps saved pictures across a
// reload, downloads and opens pictures, and idles cheaply. Its storage
// fails no save in silence, takes no file larger than 16 MB, and lets each
// tab be: none is offered another's live work or loses its files. It plays
// only scripts that come with it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import zlib from 'node:zlib';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { PNG } from 'pngjs';
import { busy, command, moveto, open, pixel, press, settle, sharedsite, start, waitpixel, where } from './support.mjs';

// Where the program's screen has what, in screen pixels.
const drawbutton = [72, 57];
const filebutton = [20, 27];
const saveasitem = [30, 97];
const openitem = [30, 65];
const saveitem = [30, 82];
const exititem = [30, 112];
const inside = [300, 200];          // white canvas
const border = [300, 460];          // light blue below the canvas
const black = 0, blue = 1, lightgrey = 7, lightblue = 9, white = 15;

const site = sharedsite();

// How a screenshot of a rubber band shows it: 'whole' from the anchor to a
// far end by the pointer's tip (a line, each of its pixels the band's colour
// or next to one; a box outline, each edge pixel but the corners, which
// exclusive-or draws twice), 'partial' or 'absent'; and whether the pointer
// is in it. Pixels under the arrow do not count. at(x, y) is the colour
// number of screen pixel (x, y), inside the view x1..x2, y1..y2.
function classify(at, view, anchor, line) {
  const band = [];
  let tip = null;
  for (let y = view.y1; y <= view.y2; y++)
    for (let x = view.x1; x <= view.x2; x++) {
      const c = at(x, y);
      if (c === blue) band.push([x, y]);
      else if (c === black && !tip) tip = [x, y];   // the arrow's topmost black pixel is its tip
    }
  if (!band.length) return { seen: 'absent', pointer: !!tip };
  const distance = (a, b) => Math.max(Math.abs(a[0] - b[0]), Math.abs(a[1] - b[1]));
  let end;
  if (line) {
    end = band.reduce((far, p) => (distance(p, anchor) > distance(far, anchor) ? p : far), band[0]);
  } else {
    const xs = band.map((p) => p[0]).concat(anchor[0]), ys = band.map((p) => p[1]).concat(anchor[1]);
    const [l, r, t, b] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
    end = [anchor[0] === l ? r : l, anchor[1] === t ? b : t];
  }
  if (tip && distance(end, tip) > 12) return { seen: 'partial', pointer: true };  // the band stops short of the pointer
  const inview = (x, y) => x >= view.x1 && x <= view.x2 && y >= view.y1 && y <= view.y2;
  const covered = ([x, y]) => {
    if (tip && x >= tip[0] && x < tip[0] + 12 && y >= tip[1] && y < tip[1] + 19) return true;
    const reach = line ? 1 : 0;
    for (let dy = -reach; dy <= reach; dy++)
      for (let dx = -reach; dx <= reach; dx++)
        if (inview(x + dx, y + dy) && at(x + dx, y + dy) === blue) return true;
    return false;
  };
  const expected = [];
  if (line) {
    const steps = Math.max(distance(anchor, end), 1);
    for (let i = 0; i <= steps; i++)
      expected.push([anchor[0] + Math.trunc((end[0] - anchor[0]) * i / steps), anchor[1] + Math.trunc((end[1] - anchor[1]) * i / steps)]);
  } else {
    const [l, r] = [Math.min(anchor[0], end[0]), Math.max(anchor[0], end[0])];
    const [t, b] = [Math.min(anchor[1], end[1]), Math.max(anchor[1], end[1])];
    for (let x = l + 1; x < r; x++) expected.push([x, t], [x, b]);
    for (let y = t + 1; y < b; y++) expected.push([l, y], [r, y]);
  }
  return { seen: expected.every(covered) ? 'whole' : 'partial', pointer: !!tip };
}

// A screenshot of the screen pixels x1..x2, y1..y2 as the browser shows
// them: at(x, y) their colour numbers.
async function screenshot(page, view, scale) {
  const [left, top] = await page.$eval('#screen', (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top]; });
  const shot = PNG.sync.read(Buffer.from(await page.screenshot({
    clip: { x: left + view.x1 * scale, y: top + view.y1 * scale, width: (view.x2 - view.x1 + 1) * scale, height: (view.y2 - view.y1 + 1) * scale },
  })));
  const palette = await page.evaluate(() => Array.from(Module.HEAPU8.subarray(Module._web_palette(), Module._web_palette() + 48)));
  return (x, y) => {
    const i = (((y - view.y1) * scale) * shot.width + (x - view.x1) * scale) * 4;
    for (let c = 0; c < 16; c++)
      if (palette[c * 3] === shot.data[i] && palette[c * 3 + 1] === shot.data[i + 1] && palette[c * 3 + 2] === shot.data[i + 2]) return c;
    return -1;
  };
}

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

// A PNG made chunk by chunk: samples(x, y) gives each pixel's samples at
// the header's depth; each row is filtered by the next of the five filters
// in turn; runon zeros follow the rows in the data stream.
function makepng({ width, height, depth, colourtype, interlaced = false, samples, before = [], runon = 0 }) {
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[colourtype];
  const passes = interlaced ? [[0, 0, 8, 8], [4, 0, 8, 8], [0, 4, 4, 8], [2, 0, 4, 4], [0, 2, 2, 4], [1, 0, 2, 2], [0, 1, 1, 2]] : [[0, 0, 1, 1]];
  const bpp = Math.max(1, channels * depth / 8);
  const rows = [];
  let filter = 0;
  for (const [x0, y0, dx, dy] of passes) {
    if (x0 >= width) continue;
    let prior = null;
    for (let y = y0; y < height; y += dy) {
      const bits = [];
      for (let x = x0; x < width; x += dx)
        for (const s of samples(x, y)) for (let b = depth - 1; b >= 0; b--) bits.push((s >> b) & 1);
      const raw = Buffer.alloc(Math.ceil(bits.length / 8));
      bits.forEach((bit, k) => { raw[k >> 3] |= bit << (7 - (k & 7)); });
      const out = Buffer.alloc(raw.length);
      for (let k = 0; k < raw.length; k++) {
        const a = k >= bpp ? raw[k - bpp] : 0, b = prior ? prior[k] : 0, c = prior && k >= bpp ? prior[k - bpp] : 0;
        const p = a + b - c, paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
        out[k] = raw[k] - [0, a, b, (a + b) >> 1, paeth][filter];
      }
      rows.push(Buffer.from([filter]), out);
      filter = (filter + 1) % 5;
      prior = raw;
    }
  }
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([depth, colourtype, 0, 0, interlaced ? 1 : 0], 8);
  const data = zlib.deflateSync(Buffer.concat([...rows, Buffer.alloc(runon)]));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4E, 0x47, 13, 10, 26, 10]), chunk('IHDR', header),
    ...before.map(([type, body]) => chunk(type, body)), chunk('IDAT', data), chunk('IEND', Buffer.alloc(0))]);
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
      const page = await open(site.chrome, site.server.url + 'index.html', { width: 1400, height: 1040, deviceScaleFactor });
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
    const page = await open(site.chrome, site.server.url + 'index.html');
    await start(page);
    const played = await page.evaluate(() => window.tavrin.tones);
    const timer = 1193182;
    assert.deepEqual(played.map(([hz]) => hz), logged.map(([, hz]) => (hz ? timer / Math.floor(timer / hz) : 0)));
    for (let i = 1; i < played.length; i++)  // each note lasts at least its 150 ms of delay
      if (played[i][0] === 0) assert.ok(played[i][1] - played[i - 1][1] >= 149, `note ${i} lasted ${played[i][1] - played[i - 1][1]} ms`);
    assert.equal(await page.evaluate(() => window.tavrin.wavetype), 'square');
    await page.close();
  });

  test('shows the rubber band of a slow drag whole, with the pointer at its end, as the window does', async () => {
    const page = await open(site.chrome, site.server.url + 'index.html');
    await start(page);
    const scale = 2;                     // the screen at 1400 x 1010 CSS pixels
    const drags = [
      { tool: 'Line', button: [25, 77], anchor: [120, 70], end: [230, 160], line: true },
      { tool: 'Box', button: [25, 97], anchor: [120, 250], end: [230, 340], line: false },
    ];
    for (const d of drags) {
      await press(page, ...d.button);
      await moveto(page, ...d.anchor);
      await settle(page, 50);
      await page.mouse.down();
      await settle(page, 100);
      const count = { whole: 0, partial: 0, absent: 0, pointerless: 0 };
      const steps = 40;                  // a slow drag: about 3 pixels a step
      const view = { x1: d.anchor[0] - 2, y1: d.anchor[1] - 2, x2: d.end[0] + 14, y2: d.end[1] + 21 };
      for (let i = 1; i <= steps; i++) {
        await moveto(page, d.anchor[0] + Math.trunc((d.end[0] - d.anchor[0]) * i / steps), d.anchor[1] + Math.trunc((d.end[1] - d.anchor[1]) * i / steps));
        const { seen, pointer } = classify(await screenshot(page, view, scale), view, d.anchor, d.line);
        count[seen]++;
        if (!pointer) count.pointerless++;
      }
      await page.mouse.up();
      await settle(page, 150);
      console.log(`${d.tool} band: ${steps} shots, ${count.whole} whole, ${count.partial} partial, ${count.absent} absent, ${count.pointerless} without the pointer`);
      assert.ok(count.whole >= steps * 0.4, `${d.tool}: whole in ${count.whole} of ${steps} shots`);
      assert.ok(count.partial <= steps * 0.05, `${d.tool}: partial in ${count.partial} of ${steps} shots`);
      assert.equal(count.pointerless, 0, `${d.tool}: shots without the pointer`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('draws a stroke with Draw, and Save As keeps the picture in the browser\'s folder across a reload', async () => {
    const page = await open(site.chrome, site.server.url + 'index.html');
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
    const page = await open(site.chrome, site.server.url + 'index.html');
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
    const page = await open(site.chrome, site.server.url + 'index.html');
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
    const page = await open(site.chrome, site.server.url + 'index.html');
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId: page.browserContext().id });
    await start(page);
    await stroke(page, [101 + 10, 51 + 20], [101 + 10, 51 + 30]);   // a short upright line near the corner
    await command(page, '#dump');
    await command(page, '#png');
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
    const page = await open(site.chrome, site.server.url + 'index.html');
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
    const page = await open(site.chrome, site.server.url + 'index.html');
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

  test('keeps an unsaved picture in the browser when the program ends, offers it by name with a look at it, and a Save after Restore saves it', async () => {
    const page = await open(site.chrome, site.server.url + 'index.html');
    await start(page);
    await filecommand(page, saveasitem, 'house.dat');
    await stroke(page, [150, 400], [350, 400]);
    await press(page, ...filebutton);
    await press(page, ...exititem);
    await page.waitForFunction(() => document.getElementById('start')?.textContent === 'Tavrin has ended. Click to start again');
    await Promise.all([page.waitForNavigation(), page.click('#start')]);
    await start(page);
    await page.waitForFunction(() => document.getElementById('offer').open, { timeout: 10000 });
    const text = await page.$eval('#offertext', (p) => p.textContent);
    assert.match(text, /^house\.dat, not saved since /);
    assert.match(text, /had not been saved, and Tavrin kept it/);
    const look = await page.$eval('#offerpicture', (c) => [c.hidden, Array.from(c.getContext('2d').getImageData(250 - 100, 400 - 50, 1, 1).data)]);
    assert.deepEqual(look, [false, [0, 0, 0, 255]], 'the look at the picture shows its stroke');
    await page.click('#offer button[value="0"]');
    await waitpixel(page, 250, 400, black);
    await settle(page, 300);
    assert.equal(await page.title(), 'Tavrin 3.1 — house.dat (recovered) *');
    await press(page, ...filebutton);
    await press(page, ...saveitem);
    await settle(page, 500);
    assert.equal(await page.title(), 'Tavrin 3.1 — house.dat');
    const saved = await page.evaluate(() => Array.from(FS.readFile('/pictures/house.dat')));
    assert.equal(saved.length, 10 + 536 * 401);
    assert.equal(saved[10 + (250 - 100) * 401 + (400 - 50)], 28 + black, 'the stroke is in the picture saved');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('fails a save the browser refuses, as the program fails one, and its title keeps the mark', async () => {
    const page = await open(site.chrome, site.server.url + 'index.html');
    await start(page);
    await stroke(page, [200, 300], [300, 300]);
    await page.evaluate(() => {
      window.keepput = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    });
    await filecommand(page, saveasitem, 'full.dat');
    await waitpixel(page, 151, 108, blue);   // the program's message box: "cannot save file"
    await press(page, 170, 150);             // OK
    await settle(page, 300);
    assert.equal(await page.title(), 'Tavrin 3.1 — full.dat *');
    assert.ok(!(await page.evaluate(() => FS.readdir('/pictures'))).includes('full.dat'));
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.keepput; });
    await filecommand(page, saveasitem, 'full.dat');
    await page.waitForFunction(() => document.title === 'Tavrin 3.1 — full.dat');
    await page.reload();
    await page.waitForFunction(() => document.getElementById('start')?.textContent === 'Click to start');
    assert.ok((await page.evaluate(() => FS.readdir('/pictures'))).includes('full.dat'));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('refuses a file larger than 16 MB from the computer before storing it', async () => {
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-large-'));
    const large = path.join(scratch, 'large.png');
    fs.writeFileSync(large, Buffer.alloc((16 << 20) + 1));
    const page = await open(site.chrome, site.server.url + 'index.html');
    await start(page);
    await (await page.$('#file')).uploadFile(large);
    await page.waitForFunction(() => /larger than 16 MB/.test(document.getElementById('status').textContent));
    assert.ok(!(await page.evaluate(() => FS.readdir('/pictures'))).includes('large.png'));
    assert.deepEqual(page.errors, []);
    await page.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  });

  test('offers no tab the live work of another, nor takes away its files, and offers it once that page has ended', async () => {
    const context = await site.chrome.createBrowserContext();
    const tab = async () => {
      const p = await context.newPage();
      p.errors = [];
      p.on('pageerror', (e) => p.errors.push(e.message));
      await p.setViewport({ width: 1400, height: 1040, deviceScaleFactor: 1 });
      await p.goto(site.server.url + 'index.html');
      return p;
    };
    const first = await tab();
    await start(first);
    await stroke(first, [150, 400], [350, 400]);   // kept at once, as the first change
    await settle(first, 500);
    const second = await tab();
    await start(second);
    await settle(second, 1500);
    assert.equal(await second.$eval('#offer', (d) => d.open), false, 'the second tab was offered the first one\'s work');
    await first.bringToFront();
    await filecommand(first, saveasitem, 'first.dat');
    await stroke(first, [150, 420], [350, 420]);
    await settle(first, 500);
    await second.bringToFront();
    await filecommand(second, saveasitem, 'second.dat');
    await settle(second, 500);
    await first.close();
    await second.close();
    const third = await tab();
    await start(third);
    await third.waitForFunction(() => document.getElementById('offer').open, { timeout: 10000 });
    assert.match(await third.$eval('#offertext', (p) => p.textContent), /^first\.dat, not saved since /);
    const names = await third.evaluate(() => FS.readdir('/pictures'));
    assert.ok(names.includes('first.dat') && names.includes('second.dat'), names.join(' '));
    assert.deepEqual([...first.errors, ...second.errors, ...third.errors], []);
    await context.close();
  });

  test('reads every kind of PNG as the native converter reads it, and a data stream no further than its rows', async () => {
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-pngs-'));
    const converter = path.join(path.dirname(process.env.TAVRIN_REPLAY), 'tavrin-convert');
    const pattern = (x, y) => x * 3 + y * 5 + (x >> 2);
    const palette = Buffer.from(Array.from({ length: 16 }, (_, k) => [k * 16, 255 - k * 16, (k * 97) & 255]).flat());
    const kinds = {
      'grey1.png': { width: 37, height: 23, depth: 1, colourtype: 0, samples: (x, y) => [pattern(x, y) & 1] },
      'grey16.png': { width: 20, height: 10, depth: 16, colourtype: 0, samples: (x, y) => [(pattern(x, y) * 4099) & 0xFFFF] },
      'palette.png': { width: 25, height: 15, depth: 4, colourtype: 3, samples: (x, y) => [pattern(x, y) & 15],
        before: [['PLTE', palette], ['tRNS', Buffer.from([255, 0, 128, 255, 40])]] },
      'interlaced.png': { width: 37, height: 23, depth: 8, colourtype: 2, interlaced: true,
        samples: (x, y) => [(x * 7) & 255, (y * 11) & 255, (pattern(x, y) * 13) & 255] },
      'rgba16.png': { width: 13, height: 11, depth: 16, colourtype: 6,
        samples: (x, y) => [(x * 5000) & 0xFFFF, (y * 6000) & 0xFFFF, 30000, ((x + y) * 4000) & 0xFFFF] },
      'greyalpha.png': { width: 17, height: 9, depth: 8, colourtype: 4, samples: (x, y) => [x * 15, y * 28] },
      'runson.png': { width: 16, height: 16, depth: 8, colourtype: 0, samples: (x, y) => [(pattern(x, y) & 3) * 85], runon: 256 << 20 },
    };
    const page = await open(site.chrome, site.server.url + 'index.html');
    await start(page);
    for (const [name, kind] of Object.entries(kinds)) {
      const file = path.join(scratch, name);
      fs.writeFileSync(file, makepng(kind));
      execFileSync(converter, [file, file + '.dat']);
      const dump = fs.readFileSync(file + '.dat');
      const heap = await page.evaluate(() => Module.HEAPU8.length);
      await (await page.$('#file')).uploadFile(file);
      await page.waitForFunction((name) => document.title.includes(name), {}, name);
      const grown = (await page.evaluate(() => Module.HEAPU8.length)) - heap;
      assert.ok(grown < 64 << 20, `${name}: the page's memory grew by ${grown >> 20} MB`);
      const screen = await page.evaluate(() => Array.from(Module.HEAPU8.subarray(Module._web_screen(), Module._web_screen() + 640 * 480)));
      const header = `${kind.width - 1}\r\n${kind.height - 1}\r\n`.length;
      for (let x = 0; x < kind.width; x++)
        for (let y = 0; y < kind.height; y++)
          assert.equal(screen[(50 + y) * 640 + 100 + x], dump[header + x * kind.height + y] - 28, `${name} at ${x}, ${y}`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  });

  test('plays only a script that comes with the page, by its plain name', async () => {
    for (const given of ['//127.0.0.2/x.script', 'data:text/plain,wait%201', '../demo.script', `${site.server.url}demo.script`, 'sub/demo.script']) {
      const context = await site.chrome.createBrowserContext();
      const page = await context.newPage();
      const fetched = [];
      page.on('request', (r) => fetched.push(r.url()));
      await page.goto(`${site.server.url}index.html?script=${encodeURIComponent(given)}`);
      await page.waitForFunction(() => window.tavrin.ended);
      assert.match(await page.$eval('#status', (s) => s.textContent), /only a script that comes with the page/, given);
      assert.equal(await page.evaluate(() => window.tavrin.exitcode), null, given);
      const others = fetched.filter((u) => !u.includes('index.html'));
      assert.ok(!others.some((u) => u.endsWith('.script') || u.startsWith('data:')), `${given}: ${others.join(' ')}`);
      await context.close();
    }
  });

  test('costs under 5% of one core while nothing happens', async () => {
    const page = await open(site.chrome, site.server.url + 'index.html');
    await start(page);
    await moveto(page, ...inside);
    await settle(page, 4000);            // the start-up tune is over
    const ms = 3000;
    const spent = await busy(page, ms);
    assert.ok(spent < ms * 0.05, `the idle page spent ${spent.toFixed(1)} ms of ${ms} ms on its main thread`);
    await page.close();
  });
});
