// The browser build played in Debian's chromium, headless, through the DevTools protocol
// (playwright-core), on a phone-shaped page with touch:
//   the main menu appears (its log line, a picture that is not blank) with the daily gift over
//   it, a tap on CLAIM takes the gift, a tap on PLAY starts the race and the sound, emulated
//   touches steer, a hidden tab pauses, the back gesture stays in the game, ?autoplay completes
//   level 1 with the line the desktop build prints, and a reload opens level 2 from the
//   progress kept in IndexedDB, every copy to it made without an error.
//
//   node tests/web/browser_test.mjs PAGE_DIR --level1 "level 1 complete: ..." --level2 "dist N"
//       [--shots DIR] [--chromium PATH]
//
// Prints one line per check and "N passed, N failed"; exits 1 when any check fails.

import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { inflateSync } from 'node:zlib';

const VIEWPORT = { width: 390, height: 844 };  // a phone held upright
const REFERENCE = { width: 1080, height: 1920 };  // the screens' layout size
const PLAY_BUTTON = { x: 540, y: 1705 };  // its middle on the reference layout, from the top left
const CLAIM_BUTTON = { x: 540, y: 1330 };  // the daily gift's, offered over a first start
const LEVEL_TIMEOUT_MS = 240_000;

function parseArguments(argv) {
  const options = { shots: null, chromium: process.env.CHROMIUM || null };
  const rest = [];
  for (let i = 0; i < argv.length; ++i) {
    const name = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${name} needs a value`);
      return argv[++i];
    };
    if (name === '--level1') options.level1 = value();
    else if (name === '--level2') options.level2 = value();
    else if (name === '--shots') options.shots = value();
    else if (name === '--chromium') options.chromium = value();
    else if (name.startsWith('--')) throw new Error(`unknown option ${name}`);
    else rest.push(name);
  }
  if (rest.length !== 1) throw new Error('one page folder is needed');
  if (!options.level1 || !options.level2) throw new Error('--level1 and --level2 are needed');
  options.page = rest[0];
  if (!statSync(join(options.page, 'index.html'), { throwIfNoEntry: false })) {
    throw new Error(`${options.page} holds no index.html: build the web preset first`);
  }
  options.chromium ||= execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return options;
}

// The page's folder on a port of 127.0.0.1 that the system picks.
function serve(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.png': 'image/png', '.data': 'application/octet-stream' };
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path === '/' ? 'index.html' : path);
    if (path.includes('..')) {
      response.writeHead(400).end();
      return;
    }
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                                'Content-Length': body.length, 'Cache-Control': 'no-store' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// RGB(A) pixels of an 8-bit PNG as Chromium writes its screenshots.
function decodePng(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const chunk = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = chunk.readUInt32BE(0);
      height = chunk.readUInt32BE(4);
      if (chunk[8] !== 8 || chunk[12] !== 0) throw new Error('only 8-bit, non-interlaced PNG');
      channels = { 2: 3, 6: 4 }[chunk[9]];
      if (!channels) throw new Error('only RGB or RGBA PNG');
    } else if (type === 'IDAT') {
      data.push(chunk);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = (row[x] + predicted) & 0xff;
    }
  }
  return { width, height, pixel: (x, y) => pixels.subarray((y * width + x) * channels,
                                                          (y * width + x) * channels + 3) };
}

function distinctColours(image) {
  const seen = new Set();
  for (let y = 0; y < image.height; y += 2) {
    for (let x = 0; x < image.width; x += 2) {
      const [r, g, b] = image.pixel(x, y);
      seen.add((r << 16) | (g << 8) | b);
    }
  }
  return seen.size;
}

// The game's portrait picture inside the page, with the desktop window's bars.
function pictureArea() {
  const scale = Math.min(VIEWPORT.width / REFERENCE.width, VIEWPORT.height / REFERENCE.height);
  const width = REFERENCE.width * scale, height = REFERENCE.height * scale;
  return { x: (VIEWPORT.width - width) / 2, y: (VIEWPORT.height - height) / 2, width, height,
           at: (rx, ry) => ({ x: (VIEWPORT.width - width) / 2 + rx * scale,
                              y: (VIEWPORT.height - height) / 2 + ry * scale }) };
}

// Where the racer stands across the road, in pixels from the road's middle, on the row of its
// legs: the racer is what is not road between the road's edges. The camera may follow the
// racer sideways, so the road's own middle is the measure.
function racerAcrossRoad(image) {
  const area = pictureArea();
  const y = Math.round(area.y + area.height * 0.74);
  const isRoad = ([r, g, b]) => r > 200 && g > 200 && b > 200;
  let left = -1, right = -1;
  for (let x = 0; x < image.width; ++x) {
    if (isRoad(image.pixel(x, y))) {
      if (left < 0) left = x;
      right = x;
    }
  }
  if (left < 0) return null;
  let sum = 0, count = 0;
  for (let x = left; x <= right; ++x) {
    if (!isRoad(image.pixel(x, y))) {
      sum += x;
      ++count;
    }
  }
  if (count === 0) return null;
  return sum / count - (left + right) / 2;
}

const results = [];
function check(name, passed, detail = '') {
  results.push(passed);
  console.log(`${passed ? 'ok' : 'FAILED'}: ${name}${detail ? ` (${detail})` : ''}`);
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const server = await serve(options.page);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'vantor-chromium-'));
  const asRoot = process.getuid?.() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: options.chromium,
    headless: true,
    chromiumSandbox: !asRoot,  // Chromium refuses to start as root with its sandbox
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--no-first-run', '--disable-background-networking', '--disable-component-update',
           '--disable-sync'],
    viewport: VIEWPORT, isMobile: true, hasTouch: true, deviceScaleFactor: 1,
  });
  const lines = [];
  const saveFailures = [];
  const waiters = [];
  const page = context.pages()[0] || await context.newPage();
  page.on('console', (message) => {
    const text = message.text();
    lines.push(text);
    if (text.includes('the data folder cannot be saved')) saveFailures.push(text);
    if (text.startsWith('vantor: ')) console.log(`  page: ${text}`);
    for (const waiter of [...waiters]) {
      if (waiter.test(text)) {
        waiters.splice(waiters.indexOf(waiter), 1);
        waiter.resolve(text);
      }
    }
  });
  page.on('pageerror', (error) => console.log(`  page error: ${error.message}`));
  const lineMatching = (test, timeout, what) => new Promise((resolve, reject) => {
    const found = lines.find(test);
    if (found) return resolve(found);
    const timer = setTimeout(() => reject(new Error(`no ${what} within ${timeout / 1000} s`)),
                             timeout);
    waiters.push({ test, resolve: (text) => { clearTimeout(timer); resolve(text); } });
  });
  const startPage = async (query) => {
    lines.length = 0;
    await page.goto(address + query);
    await lineMatching((t) => t.includes('Enter MainMenu'), 120_000, 'main menu');
  };
  const shot = async (name) => {
    const png = await page.screenshot();
    if (options.shots) writeFileSync(join(options.shots, name), png);
    return decodePng(png);
  };

  try {
    // The main menu, the daily gift over it, and a tap on PLAY.
    const started = Date.now();
    await startPage('');
    check('the main menu opens', true, `${((Date.now() - started) / 1000).toFixed(1)} s`);
    await page.waitForTimeout(1000);
    const audioBefore = await page.evaluate(() => Module.audioState());
    // A fresh profile's first start offers the daily gift over the main menu; CLAIM takes it.
    const gift = await lineMatching((t) => t.includes('Animation Open ended DailyGiftPopup'),
                                    30_000, 'daily gift').then(() => true, () => false);
    check('the first start offers the daily gift', gift);
    if (gift) {
      const claim = pictureArea().at(CLAIM_BUTTON.x, CLAIM_BUTTON.y);
      await page.touchscreen.tap(claim.x, claim.y);
      await lineMatching((t) => t.includes('Animation Close Ended DailyGiftPopup'), 10_000,
                         'the gift claimed')
        .then(() => check('a tap on CLAIM takes the daily gift', true))
        .catch((e) => check('a tap on CLAIM takes the daily gift', false, e.message));
    }
    const menu = await shot('main-menu.png');
    const colours = distinctColours(menu);
    check('the main menu is drawn', colours > 100, `${colours} colours`);
    const play = pictureArea().at(PLAY_BUTTON.x, PLAY_BUTTON.y);
    await page.touchscreen.tap(play.x, play.y);
    await lineMatching((t) => t.includes('Show Menu HeaderInGame'), 10_000, 'race header')
      .then(() => check('a tap on PLAY starts the race', true))
      .catch((e) => check('a tap on PLAY starts the race', false, e.message));
    // A context resumes asynchronously: a slow machine may take a moment.
    let audioAfter = [];
    for (let attempt = 0; attempt < 50; ++attempt) {
      audioAfter = await page.evaluate(() => Module.audioState());
      if (audioAfter.length > 0 && audioAfter.every((s) => s === 'running')) break;
      await page.waitForTimeout(100);
    }
    check('the first touch starts the sound',
          audioBefore.every((s) => s === 'suspended') && audioAfter.every((s) => s === 'running'),
          `${audioBefore} before, ${audioAfter} after`);

    // Touches steer: a finger held and moved to one side, then the other, once the header has
    // opened and its two-second countdown has run.
    await lineMatching((t) => t === 'Assign CurrentMenu to HeaderInGame', 30_000, 'race header')
      .catch(() => {});
    await page.waitForTimeout(3000);
    const client = await context.newCDPSession(page);
    const touch = (type, x, y) => client.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
    const middle = { x: VIEWPORT.width / 2, y: VIEWPORT.height * 0.7 };
    await touch('touchStart', middle.x, middle.y);
    const slide = async (to) => {
      for (let i = 1; i <= 10; ++i) {
        await touch('touchMove', middle.x + (to - middle.x) * i / 10, middle.y);
        await page.waitForTimeout(30);
      }
      await page.waitForTimeout(600);
    };
    // A slow machine may still be fading the screen in: look again for a while.
    const measure = async (name) => {
      for (let attempt = 0; attempt < 10; ++attempt) {
        const across = racerAcrossRoad(await shot(name));
        if (across !== null) return across;
        await page.waitForTimeout(300);
      }
      return null;
    };
    await slide(VIEWPORT.width * 0.15);
    const leftSide = await measure('steer-left.png');
    await slide(VIEWPORT.width * 0.85);
    const rightSide = await measure('steer-right.png');
    await touch('touchEnd');
    check('touches steer the racer', leftSide !== null && rightSide !== null &&
          rightSide - leftSide > 15,
          `across the road: ${leftSide?.toFixed(0)} px, then ${rightSide?.toFixed(0)} px`);

    // A hidden tab pauses the race; the back gesture is the game's back key, not a way out.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await lineMatching((t) => t === 'Enter PausePopup', 15_000, 'pause popup')
      .then(() => check('hiding the tab pauses', true))
      .catch((e) => check('hiding the tab pauses', false, e.message));
    await page.goBack();
    check('the back gesture stays in the game', page.url() === address, page.url());

    // ?autoplay completes level 1 as the desktop build does.
    await startPage('?autoplay');
    const complete = await lineMatching((t) => /^level 1 (complete|lost)/.test(t),
                                        LEVEL_TIMEOUT_MS, 'end of level 1');
    check('?autoplay completes level 1 as the desktop does', complete === options.level1,
          `"${complete}", the desktop "${options.level1}"`);
    // The end screen's NEXT (the bot presses it) saves the progress and builds level 2.
    await lineMatching((t) => t === options.level2, 60_000, 'level 2 after level 1');
    const saved = await page.waitForFunction(() => Module.dataSaved(), null, { timeout: 10_000 })
      .then(() => true, () => false);
    check('the progress reaches IndexedDB', saved);
    check('every copy to IndexedDB succeeds (the gift\'s files too)', saveFailures.length === 0,
          saveFailures.join('; '));

    // A reload keeps the progress: the main menu is on level 2.
    await startPage('');
    const level2 = lines.some((t) => t === options.level2);
    check('a reload opens level 2', level2,
          `expected "${options.level2}" among ${lines.filter((t) => t.startsWith('dist')).join(', ')}`);
  } catch (error) {
    check('the page plays', false, error.message);
  } finally {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  const failed = results.filter((r) => !r).length;
  console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(`browser test: ${error.message}`);
  process.exit(2);
});
