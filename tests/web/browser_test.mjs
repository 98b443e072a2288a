// Plays the browser build (build/web) in Debian's headless Chromium with a phone's touch screen:
// the main menu and the ship selection by taps, level 1 with two fingers on the on-screen
// joystick and fire button, then reloads to find the progress and the settings kept. Pictures
// of the menu and the level are checked by their pixels. The page tells where things are and
// what the game holds through window.korvexState() (app/page_runner.cpp).
//
//   node tests/web/browser_test.mjs [BUILD_DIR] [PART]   exit code 0 when every check passed
//                                   (`saves`, `loading` or `touch` runs only those cases)
//
// Pictures go to BUILD_DIR/browser-test/. Every wait has a deadline; nothing is timed.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { iconsServed, loadingBar, offlineReload } from './offline_checks.mjs';
import { check, failed, fingers, state, tapWidget, toPage, waitFor, waitForPage } from './page_kit.mjs';
import { aboveTheBanner, advertLetsGo, hiddenMenuIsSilent, hiddenPauses, turnPauses } from './phone_checks.mjs';
import { decodePng, share } from './png.mjs';
import { savesChecks } from './saves_checks.mjs';
import { hiddenForSeconds, slowFramesDropTime } from './stall_checks.mjs';
import { touchTargets } from './touch_checks.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const pictures = path.join(root, 'browser-test');
// A common phone: 412x915 CSS pixels at two device pixels each, touch only.
const PHONE = { width: 412, height: 915, scale: 2 };
const SHIP = 'templates/ships/lance';  // the second ship of the list

// --- a static server for the build folder, on a free port of 127.0.0.1 -----------------------
const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};
function serve(folder) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://page').pathname);
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      // What the next build's service worker would be (offline_checks.mjs).
      if (name === '/korvex_sw.js' && server.swVersion)
        data = data.toString().replace(/const VERSION = '[^']*'/, `const VERSION = '${server.swVersion}'`);
      res.writeHead(200, { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function takePicture(page, name) {
  fs.mkdirSync(pictures, { recursive: true });
  const png = await page.screenshot({ path: path.join(pictures, name + '.png') });
  return decodePng(png);
}

// Colours as the desktop screenshot tests name them (tests/scenario/screens_picture_test.cpp).
const near = (r, g, b, want, tolerance = 40) =>
  Math.abs(r - (want >> 16)) + Math.abs(g - ((want >> 8) & 0xff)) + Math.abs(b - (want & 0xff)) <
  tolerance;
const white = (r, g, b) => r > 215 && g > 215 && b > 215;
const black = (r, g, b) => r < 4 && g < 4 && b < 4;
const panelRim = (r, g, b) => r < 110 && g > 120 && b > 150 && b >= g;
const shipHull = (r, g, b) => near(r, g, b, 0x2ee6ff) || near(r, g, b, 0x17a7c9);
const lit = (r, g, b) => r + g + b > 60;

// A state rectangle (canvas pixels, middle and size) in the picture's pixels.
function box(image, s, rect) {
  const k = image.width / s.canvas[0];
  return { x: (rect.x - rect.w / 2) * k, y: (rect.y - rect.h / 2) * k, w: rect.w * k, h: rect.h * k };
}

// --- the checks ---------------------------------------------------------------------------------
async function mainMenuAndShips(page) {
  let s = await waitFor(page, 'the main menu comes up', (s) => s.build_index === 0 &&
    s.widgets['New Game'] && s.frames > 30);
  check('the page loaded with nothing saved', s.progress && s.progress.ship === '',
    JSON.stringify(s.progress));

  const menu = await takePicture(page, 'main_menu');
  for (const name of ['New Game', 'Continue', 'Ships', 'Settings']) {
    const at = box(menu, s, s.widgets[name]);
    check(`menu picture: "${name}" has its white label`, share(menu, at, white) > 0.03);
    check(`menu picture: "${name}" has its cyan rim`, share(menu, at, panelRim) > 0.02);
  }
  check('the menu offers no quit: a page cannot close itself', !('Quit' in s.widgets),
    Object.keys(s.widgets).join(', '));
  // The phone is taller than the game: black bars above and below, none beside.
  const k = menu.width / s.canvas[0];
  const image = (s.canvas[0] * 1280) / 720;
  const bar = ((s.canvas[1] - image) / 2) * k;
  check('menu picture: black bars above and below the game',
    share(menu, { x: 0, y: 0, w: menu.width, h: bar - 2 }, black) === 1 &&
    share(menu, { x: 0, y: menu.height - bar + 2, w: menu.width, h: bar - 2 }, black) === 1,
    `bar ${bar} px`);
  check('menu picture: the title is cyan', share(menu,
    { x: 0, y: bar, w: menu.width, h: menu.height / 4 }, (r, g, b) => near(r, g, b, 0x2ee6ff, 80)) > 0.03);

  await tapWidget(page, 'New Game');
  const audio = await page.evaluate(() => {
    const sdl = window.Module && window.Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  });
  s = await waitFor(page, 'a tap on "New Game" opens the ship selection', (s) => s.build_index === 1);
  await aboveTheBanner(page, 'the ship selection');
  const audioNow = await page.evaluate(() => window.Module.SDL2.audioContext.state);
  check('sound runs after the first tap', audioNow === 'running', `${audio} then ${audioNow}`);

  await tapWidget(page, 'Next');
  await page.waitForTimeout(300);
  await tapWidget(page, 'Accept');
  s = await waitFor(page, 'accepting the ship opens level 1', (s) => s.build_index === 2);
  check('the accepted ship is the one after the first', s.progress.ship === SHIP, s.progress.ship);
}

// Two fingers at once through Chrome's touch events: one drags the joystick up, one holds fire.
async function playLevel(page) {
  let s = await waitFor(page, 'level 1 shows the ship, the joystick and the fire button',
    (s) => s.ship && s.joystick && s.fire);
  const startFrame = s.frames;
  // A first flight: the hint says how to play by touch (the page has no keys in use).
  s = await waitFor(page, 'the first level shows the hint for touch',
    (s) => s.texts.some((t) => t.startsWith('Drag the stick to steer')));
  await takePicture(page, 'level_1_hint');
  s = await waitFor(page, 'the ship has come in', (s) => s.frames > startFrame + 120);
  const from = s.ship, score = s.score;
  const stick = await toPage(page, s.joystick.x, s.joystick.y);
  const fire = await toPage(page, s.fire.x, s.fire.y);
  const reach = (await toPage(page, s.joystick.x, s.joystick.y - s.joystick.h / 2)).y;
  const { touch, finger } = await fingers(page);

  await touch('touchStart', [finger(0, stick)]);
  await touch('touchStart', [finger(0, stick), finger(1, fire)]);
  for (let i = 1; i <= 5; i++) {
    const up = { x: stick.x, y: stick.y + ((reach - stick.y) * i) / 5 };
    await touch('touchMove', [finger(0, up), finger(1, fire)]);
    await page.waitForTimeout(30);
  }
  s = await waitFor(page, 'the ship flies up while the joystick is held up',
    (s) => s.ship && s.ship[1] > from[1] + 1, 20);
  check('the ship flew up by the joystick', true, '');
  // Back to the middle of the stick, still firing, until something is hit.
  await touch('touchMove', [finger(0, stick), finger(1, fire)]);
  s = await waitFor(page, 'the score rises while the fire button is held',
    (s) => s.score > score, 60);
  check(`the score rose to ${s.score} by firing`, true);
  const level = await takePicture(page, 'level_1');
  await touch('touchEnd', []);

  check('level picture: the ship is drawn', share(level,
    { x: 0, y: 0, w: level.width, h: level.height }, shipHull) > 0.001);
  check('level picture: the joystick is drawn', share(level, box(level, s, s.joystick), lit) > 0.2);
  check('level picture: the fire button is drawn', share(level, box(level, s, s.fire), lit) > 0.2);
  check('the page did not scroll or zoom', await page.evaluate(() =>
    window.scrollX === 0 && window.scrollY === 0 &&
    (!window.visualViewport || window.visualViewport.scale === 1)));
  return s;
}

// Left alone, the ship was shot down to game over: each hit buzzed the phone briefly and each
// loss longer (the game's pulses, in milliseconds).
async function buzzedForTheShip(page) {
  const buzzes = await page.evaluate(() => window.testBuzzes);
  const shown = JSON.stringify(buzzes.slice(0, 12));
  check('the phone buzzed briefly for a hit on the ship', buzzes.includes(80), shown);
  check('the phone buzzed longer for the ship\'s loss', buzzes.includes(350), shown);
}

async function waitForStorage(page) {
  const deadline = Date.now() + 20000;
  while (Date.now() < deadline) {
    const st = await page.evaluate(() => window.korvexStorage());
    if (!st.busy && st.copies > 0) return st;
    await page.waitForTimeout(100);
  }
  check('the saves reached IndexedDB', false);
  return null;
}

async function reload(page) {
  await waitForStorage(page);
  await page.reload();
  return waitFor(page, 'the main menu comes up again after a reload',
    (s) => s.build_index === 0 && s.widgets['Settings'] && s.frames > 10);
}

async function keptOverReload(page) {
  const played = (await state(page)).progress;
  check('level 1 was played (going on, or completed)', [1, 2].includes(played.levels[0][0]),
    JSON.stringify(played.levels));
  let s = await reload(page);
  check('progress kept: the chosen ship', s.progress.ship === SHIP, s.progress.ship);
  check('progress kept: the levels as they were', JSON.stringify(s.progress.levels) ===
    JSON.stringify(played.levels), `${JSON.stringify(played.levels)} then ${JSON.stringify(s.progress.levels)}`);

  await tapWidget(page, 'Settings');
  s = await waitFor(page, 'the settings screen opens', (s) => s.widgets['Music']);
  const before = s.settings.music;
  const slider = s.widgets['Music'];
  const low = await toPage(page, slider.x - slider.w * 0.3, slider.y);
  await page.touchscreen.tap(low.x, low.y);
  await page.waitForTimeout(200);
  // The settings screen stores what it changed when it is left.
  await tapWidget(page, 'Back');
  s = await waitFor(page, 'a tap on the music slider turned the music down once stored',
    (s) => s.widgets['New Game'] && s.settings.music < before);
  const music = s.settings.music;
  await hiddenMenuIsSilent(page);
  await tapWidget(page, 'Challenge');
  await aboveTheBanner(page, 'the challenge screen');
  await tapWidget(page, 'Back');
  await waitFor(page, 'back in the main menu', (s) => s.widgets['New Game']);

  s = await reload(page);
  check('settings kept: the music volume', s.settings.music === music,
    `set ${music}, read ${s.settings.music}`);
  check('progress still kept after the settings were stored', s.progress.ship === SHIP);
}

async function pageDressing(page) {
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return link ? (await fetch(link.href)).json() : null;
  });
  check('the page has a web app manifest that opens full screen with an icon',
    manifest && manifest.display === 'fullscreen' && manifest.icons.length > 0);
  await iconsServed(page);
  // Portrait level, phone turned: the page asks to turn it back.
  const hint = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  check('no turn hint while the phone is held upright', (await hint()) === 'none');
  await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
  await waitForPage(page, 'a "turn your phone" hint when held sideways in a portrait game',
    () => getComputedStyle(document.getElementById('turn')).display, (v) => v !== 'none', 10);
  check('a "turn your phone" hint when held sideways in a portrait game', true);
  await page.setViewportSize({ width: PHONE.width, height: PHONE.height });
}

async function main() {
  for (const f of ['korvex.html', 'korvex.js', 'korvex.wasm', 'korvex.data', 'manifest.webmanifest',
    'korvex_sw.js'])
    if (!check(`build has ${f}`, fs.existsSync(path.join(root, f)))) return;
  const server = await serve(root);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    // Root in CI needs no sandbox; WebGL comes from the software renderer.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    const phone = {
      viewport: { width: PHONE.width, height: PHONE.height },
      deviceScaleFactor: PHONE.scale, isMobile: true, hasTouch: true,
    };
    const context = await browser.newContext(phone);
    // The phone's buzzes, as the page asks for them (navigator.vibrate's patterns).
    await context.addInitScript(() => {
      window.testBuzzes = [];
      Object.defineProperty(Navigator.prototype, 'vibrate', {
        configurable: true,
        value: (pattern) => { window.testBuzzes.push(pattern); return true; },
      });
    });
    const page = await context.newPage();
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    page.on('pageerror', (e) => check('no script error on the page', false, e.message));
    await page.goto(base + 'korvex.html');
    try {
      if (process.argv[3] === 'saves') {
        await savesChecks(browser, phone, base);
        return;
      }
      if (process.argv[3] === 'loading') {
        await loadingBar(browser, phone, base);
        return;
      }
      if (process.argv[3] === 'touch') {
        await touchTargets(browser, base, pictures);
        return;
      }
      await mainMenuAndShips(page);
      await playLevel(page);
      await turnPauses(page, PHONE);
      await hiddenPauses(page);
      await hiddenForSeconds(page);
      await slowFramesDropTime(page);
      await advertLetsGo(page);
      await buzzedForTheShip(page);
      await keptOverReload(page);
      await pageDressing(page);
      await offlineReload(page, context, server);
      await context.close();
      await savesChecks(browser, phone, base);
      await loadingBar(browser, phone, base);
      await touchTargets(browser, base, pictures);
    } catch (e) {
      check('the run went through', false, e.message);
      console.log('page log:\n  ' + log.slice(-40).join('\n  '));
    }
  } finally {
    await browser.close();
    server.close();
  }
}

await main();
console.log(failed() ? `browser test: ${failed()} check(s) failed` : 'browser test: every check passed');
process.exit(failed() ? 1 : 0);
