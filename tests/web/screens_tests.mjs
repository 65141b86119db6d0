// The page on the screens people have, through Chromium's device
// emulation: the screen as large as each device allows with the bar and its
// commands inside the page, and every tool button where a finger's tap
// finds it, the pointer mapped through the scale exactly.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { colour, drag, path, pointer, tap } from './pointers.mjs';
import { open, press, settle, sharedsite, start } from './support.mjs';

const filebutton = [20, 27], newitem = [30, 47];
const black = 0, white = 15;
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const phonesideways = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const tablet = { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const site = sharedsite();

describe('any screen', () => {
  const devices = [
    { name: 'a laptop at 125%', view: { width: 1536, height: 700, deviceScaleFactor: 1.25 }, wide: 800 },
    { name: 'a laptop at 150%', view: { width: 1280, height: 650, deviceScaleFactor: 1.5 }, wide: 780 },
    { name: 'a phone upright', view: phone, wide: 370, turn: true },
    { name: 'a phone sideways', view: phonesideways, high: true, turn: false },
    { name: 'a tablet upright', view: tablet, wide: 760, turn: true },
  ];

  test('shows the screen as large as each device allows, with the bar and its commands inside the page', async () => {
    for (const d of devices) {
      const page = await open(site.chrome, site.server.url + 'index.html', d.view);
      await page.waitForFunction(() => document.getElementById('start')?.textContent === 'Click to start');
      const inside = () => page.evaluate(() => {
        const out = [];
        for (const e of document.querySelectorAll('#bar button, #bar a, #status')) {
          const r = e.getBoundingClientRect();
          if (r.width > 0 && (r.left < 0 || r.right > innerWidth + 0.5 || r.top < 0 || r.bottom > innerHeight)) out.push(e.id);
        }
        if (document.documentElement.scrollWidth > innerWidth) out.push('the page is wider than the window');
        return out;
      });
      const m = await page.evaluate(() => {
        const c = document.getElementById('screen').getBoundingClientRect(), s = document.getElementById('stage').getBoundingClientRect();
        return { w: c.width, h: c.height, stagew: s.width, stageh: s.height, turn: !document.getElementById('turn').hidden,
          folded: document.getElementById('bar').classList.contains('folded'), rendering: getComputedStyle(document.getElementById('screen')).imageRendering };
      });
      const ratio = d.view.deviceScaleFactor, possible = Math.min(m.stagew / 640, m.stageh / 480);
      const devicepixels = m.w * ratio;   // the browser lays out in fractions of a CSS pixel and paints whole device pixels
      const whole = Math.abs(devicepixels - Math.round(devicepixels)) < 0.1 && Math.round(devicepixels) % 640 === 0;
      console.log(`${d.name}: the screen at ${m.w.toFixed(1)} x ${m.h.toFixed(1)} CSS pixels, ${(m.w * ratio / 640).toFixed(2)} device pixels a pixel, of ${(possible * 640).toFixed(1)} possible`);
      assert.ok(whole ? m.w >= possible * 640 * 0.9 - 0.5 : Math.abs(m.w - possible * 640) < 0.5, `${d.name}: neither whole device pixels filling 90% nor the whole space`);
      assert.equal(m.rendering, 'pixelated');
      if (d.wide) assert.ok(m.w >= d.wide && m.w <= d.view.width, `${d.name}: ${m.w} CSS pixels wide`);
      if (d.high) assert.ok(m.h >= m.stageh * 0.9 && m.h / m.stageh >= m.w / m.stagew - 0.01, `${d.name}: ${m.h} of ${m.stageh} CSS pixels high`);
      if (d.turn !== undefined) assert.equal(m.turn, d.turn, `${d.name}: the suggestion to turn it`);
      assert.deepEqual(await inside(), [], `${d.name}: outside the page`);
      if (m.folded) {
        await page.click('#menu');
        assert.deepEqual(await inside(), [], `${d.name}: outside the page with Menu open`);
        assert.deepEqual(await page.$$eval('#commands > :not([hidden]), #more > *', (all) => all.filter((c) => c.getBoundingClientRect().width === 0).map((c) => c.id || c.textContent)),
          [], `${d.name}: commands neither in the bar's row nor behind Menu`);
      }
      if (process.env.TAVRIN_LOOK)
        await page.screenshot({ path: `${process.env.TAVRIN_LOOK}/page-${d.view.width}x${d.view.height}.png` });
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });
});

describe('taps', () => {
  let page;
  before(async () => {
    page = await open(site.chrome, site.server.url + 'index.html', phone);
    await start(page);
  });
  after(async () => {
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('taps on every tool button land on it, upright on a phone and on a tablet', async () => {
    const waitfor = async (what, holds) => {
      for (let i = 0; i < 100 && !(await holds()); i++) await settle(page, 50);
      assert.ok(await holds(), what);
    };
    for (const view of [phone, tablet]) {
      await page.setViewport(view);
      await settle(page, 200);
      const finger = await pointer(page, 'touch');
      const at = (id) => {
        const x1 = id % 2 ? 5 : 50, x2 = id % 2 ? 45 : 95, y1 = 50 + 20 * Math.floor((id - 5) / 2);
        return { x1, x2, y1, centre: [(x1 + x2) >> 1, y1 + 7] };
      };
      const taps = async (id) => tap(page, finger, ...at(id).centre);
      const sunk = async (id) => {
        const b = at(id);
        await waitfor(`button ${id} sunk at ${view.width}x${view.height}`,
          async () => await colour(page, b.x1, b.y1 + 7) === black && await colour(page, b.x2, b.y1 + 7) === white);
      };
      const becomes = (x, y, c) => waitfor(`(${x}, ${y}) colour ${c} at ${view.width}x${view.height}`, async () => await colour(page, x, y) === c);
      await press(page, ...filebutton);
      await press(page, ...newitem);
      await taps(16);                     // Select, and a selection on the white canvas
      await sunk(16);
      await drag(page, finger, path([450, 300], [460, 310]));
      for (const id of [5, 6, 7, 8, 9, 10, 11, 17]) {
        await taps(id);
        await sunk(id);
      }
      await taps(12);                     // Inv.Col: the white canvas black
      await becomes(455, 305, black);
      await taps(13);                     // Cut whitens the selection
      await becomes(455, 305, white);
      await taps(14);                     // Copy keeps it in the clipboard
      await waitfor('the selection copied', () => page.evaluate(() => FS.readFile('/pictures/ccp.dat').at(-1) === 15 + 28));
      await taps(12);
      await becomes(455, 305, black);
      await taps(15);                     // Paste puts it back
      await becomes(455, 305, white);
      await taps(12);                     // a black canvas with a white square, to be mirrored
      await becomes(455, 305, black);
      await taps(13);
      await becomes(455, 305, white);
      await taps(18);                     // left to right, and top to bottom
      await becomes(280, 305, white);
      await taps(19);
      await becomes(280, 195, white);
      await taps(20);                     // Font: its dialog closes after two picks of size 1
      await sunk(20);
      await tap(page, finger, 212, 337);
      await tap(page, finger, 212, 337);
      await taps(21);                     // Filler: closed by ON
      await sunk(21);
      await tap(page, finger, 225, 190);
      for (const id of [22, 24]) {        // S.Save and BMP ask for a name: Escape gives up
        await taps(id);
        await sunk(id);
        await page.keyboard.press('Escape');
        await settle(page, 200);
      }
      for (const id of [23, 25, 26, 27, 28, 29, 30]) {
        await taps(id);
        await sunk(id);
      }
    }
  });
});
