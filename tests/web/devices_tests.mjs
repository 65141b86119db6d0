// The page on the devices people have, through Chromium's input and device
// emulation: a finger and a pen draw exactly what the mouse draws, a second
// finger and a cancelled touch leave nothing held, a touchscreen's short tap
// is one press, and the screen fills each device's space with the bar
// inside it and every tool button where a tap finds it.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { browser, open, press, serve, settle, start } from './support.mjs';

const filebutton = [20, 27], newitem = [30, 47];
const tool = { paint: [25, 57], draw: [72, 57], line: [25, 77], box: [25, 97], invert: [72, 117], cut: [25, 137], copy: [72, 137], paste: [25, 157], select: [72, 157] };
const black = 0, white = 15;
const desktop = { width: 1400, height: 1040, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const phonesideways = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const tablet = { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let server, chrome;
before(async () => {
  server = await serve();
  chrome = await browser();
});
after(async () => {
  await chrome.close();
  server.stop();
});

// The screen's colour numbers as the program drew them, row by row.
async function screen(page) {
  return page.evaluate(() => Array.from(Module.HEAPU8.subarray(Module._web_screen(), Module._web_screen() + 640 * 480)));
}

async function colour(page, x, y) {
  return page.evaluate((x, y) => Module.HEAPU8[Module._web_screen() + y * 640 + x], x, y);
}

// Screen pixel (x, y) on the page, from the screen's place and size as they are now.
async function placer(page) {
  const [left, top, w, h] = await page.$eval('#screen', (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
  return (x, y) => [left + (x + 0.5) * w / 640, top + (y + 0.5) * h / 480];
}

// One pointer of a kind, 'mouse', 'pen' or 'touch', driven through
// Chromium's input emulation at screen pixels; finger names a touch point.
// Fingers of one hand share a session, as touches of one screen.
async function pointer(page, kind, { finger = 1, session } = {}) {
  session ??= await page.createCDPSession();
  const place = await placer(page);
  let last = [0, 0];
  const at = (x, y) => (last = place(x, y));
  const mouse = (type, buttons, extra = {}) => session.send('Input.dispatchMouseEvent',
    { type, x: last[0], y: last[1], buttons, pointerType: kind, ...extra });
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const point = () => ({ x: last[0], y: last[1], id: finger });
  return kind === 'touch' ? {
    session, place,
    down: (x, y) => { at(x, y); return touch('touchStart', [point()]); },
    move: (x, y) => { at(x, y); return touch('touchMove', [point()]); },
    up: () => touch('touchEnd', [point()]),
    cancel: () => touch('touchCancel', []),
  } : {
    session, place,
    down: async (x, y) => { at(x, y); await mouse('mouseMoved', 0); await mouse('mousePressed', 1, { button: 'left', clickCount: 1 }); },
    move: (x, y) => { at(x, y); return mouse('mouseMoved', 1, { button: 'left' }); },
    hover: (x, y) => { at(x, y); return mouse('mouseMoved', 0); },
    up: () => mouse('mouseReleased', 0, { button: 'left', clickCount: 1 }),
  };
}

async function tap(page, p, x, y) {
  await p.down(x, y);
  await settle(page, 60);
  await p.up();
  await settle(page, 120);
}

async function drag(page, p, points) {
  await p.down(...points[0]);
  await settle(page, 40);
  for (const [x, y] of points.slice(1)) {
    await p.move(x, y);
    await settle(page, 15);
  }
  await p.up();
  await settle(page, 120);
}

// From a to b in steps of about 12 pixels.
function path(a, b) {
  const n = Math.max(1, Math.round(Math.hypot(b[0] - a[0], b[1] - a[1]) / 12));
  return Array.from({ length: n + 1 }, (_, i) => [Math.round(a[0] + (b[0] - a[0]) * i / n), Math.round(a[1] + (b[1] - a[1]) * i / n)]);
}

describe('touch and pen', () => {
  let page;
  before(async () => {
    page = await open(chrome, server.url + 'index.html', desktop);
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
      await settle(page, 200);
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

  test('taps on every tool button land on it, upright on a phone and on a tablet', async () => {
    const waitfor = async (what, holds) => {
      for (let i = 0; i < 40 && !(await holds()); i++) await settle(page, 50);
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
      const page = await open(chrome, server.url + 'index.html', d.view);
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
        assert.ok(await page.$eval('#pictures', (b) => b.getBoundingClientRect().width > 0), `${d.name}: Menu opens the commands`);
      }
      if (process.env.TAVRIN_LOOK)
        await page.screenshot({ path: `${process.env.TAVRIN_LOOK}/page-${d.view.width}x${d.view.height}.png` });
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });
});
