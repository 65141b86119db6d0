// The page for every hand and every eye, in headless Chromium: what the
// screen says reaches the accessibility tree (message boxes and dialogs
// while they are open, the tool, the colour, where the pointer is), the
// keyboard drives the pointer, and the larger pointer, the magnifier and
// the white border change what the page shows but never the screen itself.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { moveto, open, pixel, press, settle, sharedsite, start, waitpixel } from './support.mjs';

const filebutton = [20, 27];
const viewbutton = [90, 27];
const openitem = [30, 65];
const saveasitem = [30, 97];
const okbutton = [170, 150];
const black = 0, cyan = 3, red = 4, lightgrey = 7, darkgrey = 8, lightblue = 9, lightred = 12, white = 15;

const site = sharedsite();

// The names of the accessibility tree's nodes, as a screen reader gets them.
async function spoken(page) {
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((n) => !n.ignored && n.name && n.name.value).map((n) => n.name.value);
}

async function waitspoken(page, text, present = true, timeout = 5000) {
  const until = Date.now() + timeout;
  let names = [];
  while (Date.now() < until) {
    names = await spoken(page);
    if (names.some((n) => n.includes(text)) === present) return;
    await settle(page, 50);
  }
  assert.fail(`"${text}" is ${present ? 'not ' : ''}in the accessibility tree: ${JSON.stringify(names.slice(0, 40))}`);
}

async function said(page) {
  return page.$eval('#said', (p) => p.textContent);
}

async function key(page, name, times = 1) {
  for (let i = 0; i < times; i++) await page.keyboard.press(name);
}

describe('the page for every hand and every eye', () => {
  test('has each message box and dialog in the accessibility tree while it is open, and not once it closes', async () => {
    const page = await open(site.chrome, site.server.url + 'index.html');
    await start(page);
    const live = await page.$eval('#open', (d) => d.getAttribute('aria-live'));
    assert.equal(live, 'assertive');

    await press(page, ...viewbutton);
    await waitspoken(page, 'Currently not available');
    await press(page, ...okbutton);
    await waitspoken(page, 'Currently not available', false);

    await press(page, ...filebutton);
    await press(page, ...openitem);
    await waitspoken(page, 'Open-filename');
    await page.keyboard.type('nothere.dat', { delay: 20 });
    await waitspoken(page, 'nothere.dat');      // the text field's line, as typed
    await page.keyboard.press('Enter');
    await waitspoken(page, 'file not found');
    await waitspoken(page, 'Open-filename', false);
    await press(page, ...okbutton);
    await waitspoken(page, 'file not found', false);

    await press(page, ...filebutton);
    await press(page, ...saveasitem);
    await waitspoken(page, 'Save As-filename');
    await page.keyboard.type('ccp.dat', { delay: 20 });
    await page.keyboard.press('Enter');
    await waitspoken(page, 'name in use by Tavrin');
    await press(page, ...okbutton);
    await waitspoken(page, 'name in use by Tavrin', false);
    await waitspoken(page, 'Save As-filename', false);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('says the tool chosen, the colour and, on F8, where the pointer is and what lies under it', async () => {
    const page = await open(site.chrome, site.server.url + 'index.html');
    await start(page);
    await press(page, 25, 97);
    await page.waitForFunction(() => document.getElementById('said').textContent === 'tool Box');
    await press(page, 50, 405);
    await page.waitForFunction(() => document.getElementById('said').textContent === 'colour red');
    await moveto(page, 300, 200);
    await settle(page, 100);
    await key(page, 'F8');
    assert.equal(await said(page), 'x 300, y 200 on the canvas, white');
    await moveto(page, 72, 157);
    await settle(page, 100);
    await key(page, 'F8');
    assert.equal(await said(page), 'x 72, y 157 on Select');
    await waitspoken(page, 'x 72, y 157 on Select');
    await page.close();
  });

  test('moves, holds and clicks the pointer by the keys outside a text field, and types them in it', async () => {
    const page = await open(site.chrome, site.server.url + 'index.html');
    await start(page);
    await moveto(page, 300, 200);
    await settle(page, 100);
    await key(page, 'ArrowRight', 3);
    await page.keyboard.down('Shift');
    await key(page, 'ArrowDown', 2);
    await page.keyboard.up('Shift');
    await settle(page, 100);
    await key(page, 'F8');
    assert.equal(await said(page), 'x 303, y 216 on the canvas, white');

    // Draw, then a stroke with Space held.
    await moveto(page, 72, 57);
    await settle(page, 50);
    await key(page, 'Enter');
    await settle(page, 200);
    await moveto(page, 200, 300);
    await settle(page, 50);
    await page.keyboard.down(' ');
    await settle(page, 100);
    await page.keyboard.down('Shift');
    await key(page, 'ArrowRight', 5);
    await page.keyboard.up('Shift');
    await settle(page, 100);
    await page.keyboard.up(' ');
    await settle(page, 200);
    assert.equal(await pixel(page, 205, 300), black);   // the pointer stands at its end, (240, 300)
    assert.equal(await pixel(page, 235, 300), black);
    assert.equal(await pixel(page, 235, 301), white);

    // File by Enter; Save As; in the field Space and the arrows are typed as keys.
    await moveto(page, ...filebutton);
    await settle(page, 50);
    await key(page, 'Enter');
    await waitpixel(page, 20, 88, lightgrey);
    await moveto(page, ...saveasitem);
    await settle(page, 50);
    await key(page, 'Enter');
    await waitspoken(page, 'Save As-filename');
    await page.keyboard.type('by', { delay: 20 });
    await key(page, 'ArrowLeft');
    await key(page, ' ');
    await page.keyboard.type('keys.dat', { delay: 20 });
    await key(page, 'Enter');
    await page.waitForFunction(() => FS.readdir('/pictures').includes('by keys.dat'));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('shows a larger pointer, a magnifier and a white border, while the program\'s screen stays the same', async () => {
    const page = await open(site.chrome, site.server.url + 'index.html');
    await start(page);
    const screen = () => page.evaluate(() => Array.from(Module.HEAPU8.subarray(Module._web_screen(), Module._web_screen() + 640 * 480)));
    const before = await screen();

    // Over the light blue below the canvas: twice as large, the arrow reaches further, ringed in white.
    await moveto(page, 300, 455);
    await waitpixel(page, 320, 475, lightblue);
    await waitpixel(page, 299, 454, lightblue);
    await key(page, 'F3');
    await waitpixel(page, 320, 475, black);
    await waitpixel(page, 299, 454, white);
    assert.equal(await page.$eval('#pointersize', (b) => b.textContent), 'Pointer 2\u00d7');
    await key(page, 'F3', 2);

    // On the red of the palette: the magnifier, 4 times, up and to the right, 27 pixels across,
    // the pointer's pixel in the middle, ringed, with a grid between the pixels.
    await moveto(page, 50, 405);
    await key(page, 'F2');
    assert.equal(await page.$eval('#magnifier', (b) => b.getAttribute('aria-pressed')), 'true');
    const left = 50 + 6 + 2, top = 405 - 6 - 112 + 2;   // inside the frame
    await waitpixel(page, left - 2, top - 2, black);
    await waitpixel(page, left - 1, top - 1, white);
    await waitpixel(page, left + 13 * 4, top + 13 * 4, red);          // the pointer's pixel
    await waitpixel(page, left + 13 * 4 - 1, top + 13 * 4 - 1, white);  // its ring
    await waitpixel(page, left + 7 * 4, top + 13 * 4, cyan);          // six pixels to its left
    await waitpixel(page, left + 13 * 4, top + 18 * 4, lightred);     // five below, in the palette's second row
    await waitpixel(page, left + 7 * 4 + 3, top + 13 * 4, darkgrey);  // the grid
    assert.deepEqual(await screen(), before, 'the program\'s screen is the same');

    const border = () => page.$eval('#stage', (s) => getComputedStyle(s).backgroundColor);
    await key(page, 'F4');
    assert.equal(await border(), 'rgb(255, 255, 255)');
    await key(page, 'F4');
    assert.notEqual(await border(), 'rgb(255, 255, 255)');
    assert.deepEqual(await screen(), before);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
