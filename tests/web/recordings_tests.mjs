// Recorded sessions between the page and the native runner, both ways: a
// session recorded on the page plays natively to the same file and screen,
// and its time-lapse ends on its canvas; a native recording plays on the
// page, in the runner (?script=) to the same shots and opened from the
// computer to the same file and screen, the user going on after it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, before, describe, test } from 'node:test';
import { browser, command, differences, here, indices, moveto, open, pagedir, press, serve, settle, start, waitpixel } from './support.mjs';

const replay = process.env.TAVRIN_REPLAY;
const boxbutton = [25, 97], drawbutton = [72, 57], filebutton = [20, 27], saveasitem = [30, 97];
const red = 4;

// A red Box, saved as NAME through File, Save As.
const boxscript = (name) => `wait 2500
move 50 405
down
wait 30
up
wait 200
move 25 97
down
wait 30
up
wait 200
move 150 100
down
move 400 300 200
up
wait 200
move 20 27
down
wait 30
up
wait 200
move 30 97
down
wait 30
up
wait 300
type ${name}
key enter
wait 500
shot end.png
`;

let site, server, chrome, scratch;
before(async () => {
  assert.ok(replay, 'TAVRIN_REPLAY must name the native tavrin-replay');
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-recordings-'));
  site = path.join(scratch, 'site');
  fs.mkdirSync(site);
  for (const f of fs.readdirSync(pagedir)) fs.copyFileSync(path.join(pagedir, f), path.join(site, f));
  server = await serve(site);
  chrome = await browser();
});
after(async () => {
  await chrome.close();
  server.stop();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// A folder of its own in the scratch folder.
function folder(name) {
  const dir = path.join(scratch, name);
  fs.mkdirSync(dir);
  return dir;
}

// The native runner on a script, recorded: the folder it ran in.
function recorded(name, script) {
  const dir = folder(name);
  fs.writeFileSync(path.join(dir, 'session.script'), script);
  execFileSync(replay, ['session.script', '--record', 'session.rec'], { cwd: dir });
  return dir;
}

const screen = (page) => page.evaluate(() => Array.from(HEAPU8.subarray(Module._web_screen(), Module._web_screen() + 640 * 480)));

describe('recordings between the page and the native runner', () => {
  test('a session recorded on the page plays natively to the same file and screen, and its time-lapse ends on its canvas', async () => {
    const page = await open(chrome, server.url + 'index.html');
    await command(page, '#record');
    await start(page);
    await press(page, 50, 405);                 // red
    await press(page, ...boxbutton);
    await moveto(page, 150, 100);
    await page.mouse.down();
    await settle(page, 50);
    await moveto(page, 400, 300, 20);
    await settle(page, 50);
    await page.mouse.up();
    await settle(page, 200);
    await press(page, ...filebutton);
    await press(page, ...saveasitem);
    await settle(page, 200);
    await page.keyboard.type('box.dat', { delay: 20 });
    await page.keyboard.press('Enter');
    await settle(page, 500);
    await waitpixel(page, 150, 200, red);

    const recording = Buffer.from(await page.evaluate(async () => Array.from(await window.tavrin.recordingbytes())));
    const saved = Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/pictures/box.dat'))));
    const shown = await screen(page);
    const film = await page.evaluate(async () => {
      const decoder = new ImageDecoder({ data: window.tavrin.timelapsebytes(), type: 'image/gif' });
      await decoder.tracks.ready;
      const count = decoder.tracks.selectedTrack.frameCount;
      const { image } = await decoder.decode({ frameIndex: count - 1 });
      const canvas = new OffscreenCanvas(image.displayWidth, image.displayHeight);
      canvas.getContext('2d').drawImage(image, 0, 0);
      const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const p = HEAPU8.subarray(Module._web_palette(), Module._web_palette() + 48);
      const last = [];
      for (let i = 0; i < rgba.length; i += 4) {
        let c = 0;
        while (c < 16 && !(p[c * 3] === rgba[i] && p[c * 3 + 1] === rgba[i + 1] && p[c * 3 + 2] === rgba[i + 2])) c++;
        last.push(c);
      }
      return { count, width: canvas.width, height: canvas.height, last };
    });
    assert.deepEqual(page.errors, []);
    await page.close();

    const dir = folder('fromthepage');
    fs.writeFileSync(path.join(dir, 'page.rec'), zlib.gunzipSync(recording).toString('latin1') + 'shot end.png\n', 'latin1');
    execFileSync(replay, ['page.rec'], { cwd: dir });
    assert.deepEqual(fs.readFileSync(path.join(dir, 'box.dat')), saved);
    assert.equal(differences(indices(path.join(dir, 'end.png')), Uint8Array.from(shown)), '');
    assert.ok(film.count >= 2, 'the white canvas and the box at least');
    assert.deepEqual([film.width, film.height], [536, 401]);
    const canvas = [];
    for (let y = 50; y <= 450; y++) canvas.push(...shown.slice(y * 640 + 100, y * 640 + 636));
    assert.equal(differences(Uint8Array.from(canvas), Uint8Array.from(film.last)).replace(/natively/, 'on the canvas'), '');
  });

  test('a native recording plays on the page\'s runner to the native shots', async () => {
    const dir = recorded('torunner', boxscript('one.dat'));
    fs.copyFileSync(path.join(dir, 'session.rec'), path.join(site, 'session.rec'));
    const page = await open(chrome, `${server.url}index.html?script=session.rec`);
    await page.waitForFunction(() => window.tavrin.ended, { timeout: 120000 });
    assert.equal(await page.evaluate(() => window.tavrin.exitcode), 0);
    const shot = await page.evaluate(() => Array.from(window.tavrin.shots['end.png'] || []));
    assert.equal(differences(indices(path.join(dir, 'end.png')), Uint8Array.from(shot)), '');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a native recording opened from the computer plays as Tavrin starts, to the same file and screen, and the user goes on', async () => {
    const dir = recorded('totheuser', boxscript('two.dat'));
    const page = await open(chrome, server.url + 'index.html');
    await page.waitForFunction(() => document.getElementById('start')?.textContent === 'Click to start');
    const [chooser] = await Promise.all([page.waitForFileChooser(), command(page, '#play')]);
    await chooser.accept([path.join(dir, 'session.rec')]);
    await page.waitForFunction(() => document.getElementById('start')?.textContent === 'Click to play session.rec');
    await page.click('#start');
    await page.waitForFunction(() => window.tavrin.running && !window.tavrin.playing, { timeout: 60000 });
    assert.match(await page.$eval('#status', (s) => s.textContent), /has played/);
    assert.deepEqual(Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/pictures/two.dat')))),
      fs.readFileSync(path.join(dir, 'two.dat')));
    assert.equal(differences(indices(path.join(dir, 'end.png')), Uint8Array.from(await screen(page))), '');
    await press(page, ...drawbutton);           // the program is the user's now
    await moveto(page, 450, 350);
    await page.mouse.down();
    await settle(page, 50);
    await moveto(page, 500, 400, 10);
    await page.mouse.up();
    await waitpixel(page, 475, 375, red);         // in the colour the recorded session chose
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
