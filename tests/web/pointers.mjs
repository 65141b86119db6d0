// What the page's tests of touch, pen and screens share: a pointer of each
// kind driven through Chromium's input emulation at screen pixels, taps and
// drags with it, and the screen's colour numbers as the program drew them.
import { settle } from './support.mjs';

// The screen's colour numbers as the program drew them, row by row.
export async function screen(page) {
  return page.evaluate(() => Array.from(Module.HEAPU8.subarray(Module._web_screen(), Module._web_screen() + 640 * 480)));
}

export async function colour(page, x, y) {
  return page.evaluate((x, y) => Module.HEAPU8[Module._web_screen() + y * 640 + x], x, y);
}

// Screen pixel (x, y) on the page, from the screen's place and size as they are now.
export async function placer(page) {
  const [left, top, w, h] = await page.$eval('#screen', (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
  return (x, y) => [left + (x + 0.5) * w / 640, top + (y + 0.5) * h / 480];
}

// One pointer of a kind, 'mouse', 'pen' or 'touch', driven through
// Chromium's input emulation at screen pixels; finger names a touch point.
// Fingers of one hand share a session, as touches of one screen. Where the
// screen is on the page is read again at each press, as the bar's status
// line may move it.
export async function pointer(page, kind, { finger = 1, session } = {}) {
  session ??= await page.createCDPSession();
  const p = { session, place: await placer(page) };
  let last = [0, 0];
  const at = (x, y) => (last = p.place(x, y));
  const press = async (x, y) => {
    p.place = await placer(page);
    at(x, y);
  };
  const mouse = (type, buttons, extra = {}) => session.send('Input.dispatchMouseEvent',
    { type, x: last[0], y: last[1], buttons, pointerType: kind, ...extra });
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const point = () => ({ x: last[0], y: last[1], id: finger });
  return Object.assign(p, kind === 'touch' ? {
    down: async (x, y) => { await press(x, y); await touch('touchStart', [point()]); },
    move: (x, y) => { at(x, y); return touch('touchMove', [point()]); },
    up: () => touch('touchEnd', [point()]),
    cancel: () => touch('touchCancel', []),
  } : {
    down: async (x, y) => { await press(x, y); await mouse('mouseMoved', 0); await mouse('mousePressed', 1, { button: 'left', clickCount: 1 }); },
    move: (x, y) => { at(x, y); return mouse('mouseMoved', 1, { button: 'left' }); },
    hover: (x, y) => { at(x, y); return mouse('mouseMoved', 0); },
    up: () => mouse('mouseReleased', 0, { button: 'left', clickCount: 1 }),
  });
}

export async function tap(page, p, x, y) {
  await p.down(x, y);
  await settle(page, 40);
  await p.up();
  await settle(page, 90);
}

export async function drag(page, p, points) {
  await p.down(...points[0]);
  await settle(page, 40);
  for (const [x, y] of points.slice(1)) {
    await p.move(x, y);
    await settle(page, 10);
  }
  await p.up();
  await settle(page, 100);
}

// From a to b in steps of about 12 pixels.
export function path(a, b) {
  const n = Math.max(1, Math.round(Math.hypot(b[0] - a[0], b[1] - a[1]) / 12));
  return Array.from({ length: n + 1 }, (_, i) => [Math.round(a[0] + (b[0] - a[0]) * i / n), Math.round(a[1] + (b[1] - a[1]) * i / n)]);
}

// Once the program has drawn all it was given: the screen unchanged over 150 ms.
export async function still(page) {
  const digest = () => page.evaluate(() => {
    const s = Module.HEAPU8.subarray(Module._web_screen(), Module._web_screen() + 640 * 480);
    let h = 0;
    for (let i = 0; i < s.length; i++) h = (h * 31 + s[i]) | 0;
    return h;
  });
  for (let last = await digest(), i = 0; i < 50; i++) {
    await settle(page, 150);
    const now = await digest();
    if (now === last) return;
    last = now;
  }
}
