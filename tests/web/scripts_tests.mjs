// The same program pixel for pixel: each script played by the native
// runner (tavrin-replay) and by the page (?script=NAME) gives the same
// shots, colour number by colour number.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { browser, differences, here, indices, open, pagedir, serve } from './support.mjs';

const replay = process.env.TAVRIN_REPLAY;
const scripts = [path.join(here, '..', '..', 'data', 'demo.script'),
  ...fs.readdirSync(path.join(here, 'scripts')).map((f) => path.join(here, 'scripts', f))];

let site, server, chrome;
before(async () => {
  assert.ok(replay, 'TAVRIN_REPLAY must name the native tavrin-replay');
  site = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-site-'));
  for (const f of fs.readdirSync(pagedir)) fs.copyFileSync(path.join(pagedir, f), path.join(site, f));
  for (const s of scripts) fs.copyFileSync(s, path.join(site, path.basename(s)));
  server = await serve(site);
  chrome = await browser();
});
after(async () => {
  await chrome.close();
  server.stop();
  fs.rmSync(site, { recursive: true, force: true });
});

describe('scripts on the page and in the native runner', () => {
  for (const script of scripts) {
    test(`${path.basename(script)} gives the same shots both ways`, async () => {
      const native = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-native-'));
      execFileSync(replay, [script], { cwd: native });
      const expected = fs.readdirSync(native).filter((f) => f.endsWith('.png') && !/^(one|two)\./.test(f));
      assert.ok(expected.length > 0, 'the script takes shots');

      const page = await open(chrome, `${server.url}index.html?script=${path.basename(script)}`);
      await page.waitForFunction(() => window.tavrin.ended, { timeout: 120000 });
      assert.equal(await page.evaluate(() => window.tavrin.exitcode), 0);
      const shots = await page.evaluate(() => Object.fromEntries(Object.entries(window.tavrin.shots).map(([k, v]) => [k, Array.from(v)])));
      for (const name of expected) {
        assert.ok(shots[name], `the page took the shot ${name}`);
        assert.equal(`${name}: ${differences(indices(path.join(native, name)), Uint8Array.from(shots[name]))}`, `${name}: `);
      }
      assert.deepEqual(page.errors, []);
      await page.close();
      fs.rmSync(native, { recursive: true, force: true });
    });
  }
});
