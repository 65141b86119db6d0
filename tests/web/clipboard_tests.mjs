// The page's desktop clipboard in headless Chromium with the clipboard's
// permissions granted: a Copy is on the browser's clipboard as an
// image/png of exactly the selection, and a picture another page wrote
// there is drawn by Paste, and by Ctrl+V, in the nearest of the 16 colours;
// without them, Paste keeps to Tavrin's own clipboard and the page says so.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { PNG } from 'pngjs';
import { moveto, open, pixel, press, settle, sharedsite, start, waitpixel } from './support.mjs';

const boxbutton = [25, 97], selectbutton = [72, 157], copybutton = [72, 137], pastebutton = [25, 157];
const red = [50, 405];  // the palette's red
const white = 15;

const site = sharedsite();

async function drag(page, from, to) {
  await moveto(page, ...from);
  await page.mouse.down();
  await settle(page, 60);
  await moveto(page, ...to, 10);
  await settle(page, 60);
  await page.mouse.up();
  await settle(page, 200);
}

async function select(page, from, to) {
  await press(page, ...selectbutton);
  await drag(page, from, to);
}

// A PNG of w x h pixels, colour(x, y) giving each its red, green and blue.
function png(w, h, colour) {
  const p = new PNG({ width: w, height: h });
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++) {
      const [r, g, b] = colour(x, y);
      p.data.set([r, g, b, 255], (y * w + x) * 4);
    }
  return PNG.sync.write(p);
}

// What another program does: a picture put on the browser's clipboard.
async function putpicture(page, bytes) {
  await page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    await navigator.clipboard.write([new ClipboardItem({ 'image/png': new Blob([bytes], { type: 'image/png' }) })]);
  }, Buffer.from(bytes).toString('base64'));
}

describe('the desktop clipboard on the page', () => {
  test('Copy puts exactly the selection on the browser\'s clipboard, and Paste and Ctrl+V draw another\'s picture', async () => {
    const page = await open(site.chrome, site.server.url + 'index.html');
    await page.browserContext().overridePermissions(site.server.url.replace(/\/$/, ''),
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await start(page);
    await press(page, ...red);
    await press(page, ...boxbutton);
    await drag(page, [150, 100], [200, 140]);
    await select(page, [140, 90], [176, 110]);   // 37 x 21, across the box's corner
    await press(page, ...copybutton);
    await page.waitForFunction(() => window.tavrin.clipboard.written >= 1);

    const copied = PNG.sync.read(Buffer.from(await page.evaluate(async () => {
      for (const item of await navigator.clipboard.read())
        if (item.types.includes('image/png'))
          return btoa(String.fromCharCode(...new Uint8Array(await (await item.getType('image/png')).arrayBuffer())));
      return '';
    }), 'base64'));
    assert.equal(copied.width, 37);
    assert.equal(copied.height, 21);
    const palette = await page.evaluate(() => Array.from(Module.HEAPU8.subarray(Module._web_palette(), Module._web_palette() + 48)));
    const colourof = (d, i) => {
      for (let c = 0; c < 16; c++)
        if (palette[3 * c] === d[i] && palette[3 * c + 1] === d[i + 1] && palette[3 * c + 2] === d[i + 2]) return c;
      return -1;
    };
    for (const [x, y] of [[0, 0], [10, 10], [11, 10], [10, 9], [36, 20], [20, 10]])
      assert.equal(colourof(copied.data, (y * 37 + x) * 4), await pixel(page, 140 + x, 90 + y), `at ${x}, ${y}`);

    // Another's picture, left half (250, 10, 10) and right half (20, 20, 150): red and blue.
    await putpicture(page, png(20, 10, (x) => (x < 10 ? [250, 10, 10] : [20, 20, 150])));
    await select(page, [300, 300], [310, 305]);
    await press(page, ...pastebutton);
    await waitpixel(page, 300, 300, 4);
    await waitpixel(page, 319, 309, 1);
    assert.equal(await pixel(page, 320, 300), white);

    // Ctrl+V, the browser's own paste, presses Paste: green at the same corner.
    await putpicture(page, png(8, 8, () => [40, 200, 40]));
    await page.focus('#screen');
    await page.keyboard.down('Control');
    await page.keyboard.press('v', { commands: ['paste'] });
    await page.keyboard.up('Control');
    await waitpixel(page, 300, 300, 2);
    await waitpixel(page, 307, 307, 2);
    assert.equal(await pixel(page, 308, 300), 4);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('without the permission to read, Paste draws Tavrin\'s own copy and the line beside the bar says why', async () => {
    const page = await open(site.chrome, site.server.url + 'index.html');
    await page.browserContext().overridePermissions(site.server.url.replace(/\/$/, ''), []);
    await start(page);
    await press(page, ...red);
    await press(page, ...boxbutton);
    await drag(page, [150, 100], [160, 110]);
    await select(page, [150, 100], [155, 105]);
    await press(page, ...copybutton);
    await select(page, [300, 300], [305, 305]);
    await press(page, ...pastebutton);
    await waitpixel(page, 300, 300, 4, 8000);   // the box's red corner, from Tavrin's own clipboard
    assert.equal(await pixel(page, 301, 301), white);
    await page.waitForFunction(() => /clipboard/.test(document.getElementById('status').textContent));
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
