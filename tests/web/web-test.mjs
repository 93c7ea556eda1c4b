// Plays the browser build in Debian's chromium: loads the page, holds a finger on it through a
// race, reads the game's state from the page's hook, and reloads to find the save kept.
// Usage: node tests/web/web-test.mjs [--folder build/web] [--pictures DIR]
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { chromium } from 'playwright-core';

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const folder = option('--folder', 'build/web');
const pictures = option('--pictures', `${folder}/test-pictures`);
mkdirSync(pictures, { recursive: true });

const kGarage = 16;
let failures = 0;
let passes = 0;
function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (ok) passes++; else failures++;
  return ok;
}

// The page's server, on a port the system picks.
const server = spawn('python3', ['web/serve.py', '--folder', folder, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const address = await new Promise((resolve, reject) => {
  server.stdout.on('data', (text) => {
    const found = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(text));
    if (found) resolve(found[1]);
  });
  server.on('exit', () => reject(new Error('web/serve.py ended')));
});

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
});
try {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
  const page = await context.newPage();
  // A script error ends the page's game: nothing after it is waited for.
  let broken = null;
  page.on('pageerror', (error) => { broken = error.message; console.log(`page error: ${error.message}`); });
  // The game's own log lines go to the console too; only the page's faults are shown.
  page.on('console', (message) => { if (message.type() === 'error' && !message.text().startsWith('[')) console.log(`page: ${message.text()}`); });
  const state = () => page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun ? window.racerState() : null));
  // Polls the game's state until `ready` holds, for at most `seconds`; the last state seen.
  async function waitFor(ready, seconds) {
    let last = null;
    for (const until = Date.now() + seconds * 1000; Date.now() < until && !broken;) {
      last = await state().catch(() => null);
      if (last && ready(last)) return last;
      await page.waitForTimeout(250);
    }
    return last;
  }
  const touch = await context.newCDPSession(page);
  const finger = (type, x = 270, y = 620) =>
    touch.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });

  await page.goto(address);
  let seen = await waitFor((s) => s.scene >= 1 && s.scene <= 15 && s.speed !== null, 120);
  check('the page loads into the first level\'s start screen', seen && seen.scene === 1, JSON.stringify(seen));
  await page.waitForTimeout(1000);
  await page.screenshot({ path: `${pictures}/web-start.png` });
  const before = seen;

  // Headless chromium lets audio start unasked; a browser people use holds it suspended until a
  // gesture, so the test holds it so too and the first touch must start it.
  const audioBefore = await page.evaluate(async () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return 'none';
    await context.suspend();
    return context.state;
  });
  const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  await finger('touchStart');
  await page.waitForTimeout(500);
  const audioAfter = await audio();
  check('the sound waits for the first touch and starts on it', audioBefore === 'suspended' && audioAfter === 'running',
    `${audioBefore} -> ${audioAfter}`);
  const startedAt = Date.now();
  let fastest = 0;
  while (Date.now() - startedAt < 10000) {
    seen = await state();
    fastest = Math.max(fastest, seen.speed ?? 0);
    await page.waitForTimeout(200);
  }
  check('a held finger drives the car above 100 km/h within 10 s', fastest > 100, `${fastest} km/h, place ${seen.place}/${seen.cars}`);
  await page.screenshot({ path: `${pictures}/web-hud.png` });

  // The finger stays down until the race is over: the speedometer leaves with the race screen.
  seen = await waitFor((s) => s.speed === null || s.scene !== before.scene, 240);
  await finger('touchEnd');
  check('the race ends with the finger held', seen && (seen.speed === null || seen.scene !== before.scene), JSON.stringify(seen));

  // The place screen may open the unique car's offer over itself: its NO, THANKS. Then Return
  // presses each screen's main button until the garage opens.
  await page.waitForTimeout(4000);
  await finger('touchStart', 270, 614);
  await finger('touchEnd');
  for (const until = Date.now() + 150000; Date.now() < until && !broken;) {
    seen = await state();
    if (seen.scene === kGarage) break;
    await page.keyboard.press('Enter');
    await page.waitForTimeout(1500);
  }
  check('the garage opens after the race', seen.scene === kGarage, JSON.stringify(seen));
  check('the race earned money and the next level', seen.money > before.money && seen.level > before.level,
    `money ${before.money} -> ${seen.money}, level ${before.level} -> ${seen.level}`);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: `${pictures}/web-garage.png` });
  const saved = seen;

  // The copy to IndexedDB follows the save; a reload reads it back.
  await page.waitForTimeout(2000);
  await page.reload();
  seen = await waitFor((s) => s.scene >= 1, 120);
  check('a reload finds the money and the level kept',
    saved.scene === kGarage && seen && seen.money === saved.money && seen.level === saved.level,
    `saved ${saved.money}/${saved.level}, after reload ${seen && seen.money}/${seen && seen.level}`);
} finally {
  await browser.close();
  server.kill();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
