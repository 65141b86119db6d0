// Touch and pen on the page, through Chromium's input emulation: a finger
// and a pen draw exactly what the mouse draws, a second finger and a
// cancelled or uncaptured press leave nothing held, and a touchscreen's
// shortest tap is one press.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { colour, drag, path, pointer, screen, still, tap } from './pointers.mjs';
import { open, press, settle, sharedsite, start } from './support.mjs';

const filebutton = [20, 27], newitem = [30, 47];
const tool = { paint: [25, 57], draw: [72, 57], line: [25, 77], box: [25, 97], invert: [72, 117], copy: [72, 137], paste: [25, 157], select: [72, 157] };
const black = 0, white = 15;
// A large touchscreen, where the browser's own gestures (scrolling, zooming) would take a finger's drag.
const desktop = { width: 1400, height: 1040, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

const site = sharedsite();

describe('touch and pen', () => {
  let page;
  before(async () => {
    page = await open(site.chrome, site.server.url + 'index.html', desktop);
    await start(page);
  });
  after(async () => {
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a finger and a pen leave exactly the pixels the mouse leaves: Paint, Draw, Line, Box, and Select, Copy and Paste', async () => {
    const results = {};
    for (const kind of ['mouse', 'pen', 'touch']) {
      await press(page, ...filebutton);
      await press(page, ...newitem);
      await settle(page, 200);
      const p = await pointer(page, kind);
      await tap(page, p, ...tool.paint);
      await drag(page, p, path([150, 100], [250, 140]));
      await tap(page, p, ...tool.draw);
      await drag(page, p, [...path([150, 200], [260, 230]), ...path([260, 230], [200, 270]).slice(1)]);
      await tap(page, p, ...tool.line);
      await drag(page, p, path([300, 100], [420, 180]));
      await tap(page, p, ...tool.box);
      await drag(page, p, path([300, 220], [400, 300]));
      await tap(page, p, ...tool.select);
      await drag(page, p, path([140, 90], [270, 150]));
      await tap(page, p, ...tool.copy);
      await tap(page, p, ...tool.select);
      await drag(page, p, path([450, 300], [460, 310]));
      await tap(page, p, ...tool.paste);
      await still(page);
      results[kind] = await screen(page);
    }
    const drawn = results.mouse.filter((c, i) => c === black && i % 640 > 100 && Math.floor(i / 640) > 50).length;
    assert.ok(drawn > 1000, `the mouse drew ${drawn} black pixels`);
    for (const kind of ['pen', 'touch']) {
      const differ = results[kind].filter((c, i) => c !== results.mouse[i]).length;
      assert.equal(differ, 0, `${kind}: ${differ} pixels differ from the mouse's`);
    }
  });

  test('a second finger never draws and a cancelled or uncaptured press lets go; a touchscreen\'s shortest tap is one press', async () => {
    await press(page, ...filebutton);
    await press(page, ...newitem);
    const first = await pointer(page, 'touch');
    const second = await pointer(page, 'touch', { finger: 2, session: first.session });
    const mouse = await pointer(page, 'mouse');
    const fingers = (type, points) => first.session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const atpixel = (x, y, id) => { const [px, py] = first.place(x, y); return { x: px, y: py, id }; };
    const hover = async (from, to) => {
      for (const [x, y] of path(from, to)) {
        await mouse.hover(x, y);
        await settle(page, 15);
      }
      await settle(page, 100);
    };
    const whiterow = async (y, x1, x2) => {
      for (let x = x1; x <= x2; x++) if (await colour(page, x, y) !== white) return x;
      return null;
    };
    await tap(page, first, ...tool.draw);

    // The first finger draws; the second lands, moves and stays after the first is lifted.
    await first.down(150, 350);
    await settle(page, 40);
    await first.move(200, 350);
    await settle(page, 40);
    await fingers('touchStart', [atpixel(200, 350, 1), atpixel(300, 380, 2)]);
    await settle(page, 40);
    for (const [x, y] of path([300, 380], [400, 380])) {
      await fingers('touchMove', [atpixel(200, 350, 1), atpixel(x, y, 2)]);
      await settle(page, 15);
    }
    await fingers('touchEnd', [atpixel(200, 350, 1)]);
    await settle(page, 40);
    for (const [x, y] of path([400, 380], [450, 400])) {
      await second.move(x, y);
      await settle(page, 15);
    }
    await second.up();
    await settle(page, 150);
    assert.equal(await colour(page, 175, 350), black, 'the first finger\'s stroke');
    assert.equal(await whiterow(380, 300, 400), null, 'the second finger drew');
    assert.equal(await colour(page, 425, 390), white, 'the second finger drew once alone');
    await hover([150, 420], [400, 420]);
    assert.equal(await whiterow(420, 150, 400), null, 'a button stayed held after the fingers left');

    // A touch the browser cancels, and a press whose capture is lost, end as a release does.
    await first.down(150, 440);
    await settle(page, 40);
    await first.move(200, 440);
    await settle(page, 40);
    await first.cancel();
    await settle(page, 100);
    await hover([150, 430], [400, 430]);
    assert.equal(await whiterow(430, 150, 400), null, 'a button stayed held after the touch was cancelled');
    await page.evaluate(() => {
      const c = document.getElementById('screen');
      const release = (e) => {
        if (!e.buttons) return;
        c.releasePointerCapture(e.pointerId);
        c.removeEventListener('pointermove', release);
      };
      c.addEventListener('pointermove', release);
    });
    await mouse.down(150, 300);
    await settle(page, 40);
    for (const [x, y] of path([150, 300], [400, 300])) {
      await mouse.move(x, y);
      await settle(page, 15);
    }
    await mouse.up();
    await settle(page, 100);
    assert.equal(await whiterow(300, 190, 400), null, 'the press went on after its capture was lost');

    // Pressed and lifted at once: Inv.Col inverts the canvas once, neither never nor twice.
    await fingers('touchStart', [atpixel(...tool.invert, 1)]);
    await fingers('touchEnd', []);
    await settle(page, 300);
    assert.equal(await colour(page, 500, 200), black);
  });
});
