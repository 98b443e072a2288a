// A phone player's interruptions: the phone turned the wrong way round and the page hidden
// pause a level (and stay paused until the player resumes), a hidden page is silent in the
// menu too, and the game-over advert lets go at a low frame rate after one tap on its close.
import { check, tapWidget, toPage, waitFor, waitForPage, waitSteps } from './page_kit.mjs';

const paused = (s) => s.time_scale === 0 && !!s.widgets['Resume'];
const running = (s) => s.build_index === 2 && s.time_scale === 1 && !!s.ship;

async function resume(page) {
  await tapWidget(page, 'Resume');
  await waitFor(page, 'a tap on "Resume" plays on', (s) => s.time_scale === 1 && !s.widgets['Resume']);
}

// Held sideways in a portrait level: the hint comes, the level pauses, a tap where "Resume" is
// lands on the hint, and turned back the level waits for the player.
export async function turnPauses(page, phone) {
  await waitFor(page, 'the level runs before the phone is turned', running);
  await page.setViewportSize({ width: phone.height, height: phone.width });
  let s = await waitFor(page, 'turning the phone the wrong way pauses the level', paused, 20);
  check('turning the phone the wrong way pauses the level', true);
  const hint = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  check('the "turn your phone" hint shows over the paused level', hint !== 'none', hint);
  const r = s.widgets['Resume'];
  const at = await toPage(page, r.x, r.y);
  await page.touchscreen.tap(at.x, at.y);
  s = await waitSteps(page, 30);
  check('a tap on the hint does not reach the game (Resume under it stays)', paused(s),
    JSON.stringify({ time_scale: s.time_scale }));
  await page.setViewportSize({ width: phone.width, height: phone.height });
  s = await waitSteps(page, 30);
  check('turned back, the level stays paused until the player resumes', paused(s));
  await resume(page);
}

// What a switch to another app does to the page: hidden, with no blur.
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState',
      { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
const sound = () => (window.Module.SDL2 && window.Module.SDL2.audioContext
  ? window.Module.SDL2.audioContext.state : 'none');

async function hiddenIsSilent(page, where) {
  await waitForPage(page, `sound runs ${where}`, sound, (v) => v === 'running', 10);
  await setHidden(page, true);
  await waitForPage(page, `a hidden page is silent ${where}`, sound, (v) => v === 'suspended', 10);
  await setHidden(page, false);
  await waitForPage(page, `the sound comes back with the page ${where}`, sound,
    (v) => v === 'running', 10);
  check(`a hidden page is silent ${where}, and the sound comes back with it`, true);
}

export async function hiddenPauses(page) {
  await waitFor(page, 'the level runs before the page is hidden', running);
  await hiddenIsSilent(page, 'in a level');
  let s = await waitFor(page, 'a hidden page pauses the level', paused, 20);
  check('a hidden page pauses the level', true);
  s = await waitSteps(page, 30);
  check('shown again, the level stays paused until the player resumes', paused(s));
  await resume(page);
}

export async function hiddenMenuIsSilent(page) {
  await waitFor(page, 'the main menu is up', (s) => s.build_index === 0 && s.widgets['Settings']);
  await hiddenIsSilent(page, 'in the menu');
}

// Nobody flies until the game is over; then the frames come about 3.6 a second (a slow phone)
// while the advert shows. Its close button must come after its 3 s of real time, not of frames,
// and a single tap on it must close it.
export async function advertLetsGo(page) {
  let s = await waitFor(page, 'left alone until the level ends, its advert shows',
    (s) => s.advert, 300);
  const slow = (on) => page.evaluate((o) => window.Module._emscripten_set_main_loop_timing(
    o ? 0 : 1, o ? 280 : 1), on);
  await slow(true);
  const from = s.drawn;
  s = await waitFor(page, 'at a low frame rate the advert\'s close button comes on real time',
    (s) => !!s.advert_close, 12);
  console.log(`     (${s.drawn - from} frames drawn before the close button came)`);
  const at = await toPage(page, s.advert_close.x, s.advert_close.y);
  await page.touchscreen.tap(at.x, at.y);
  s = await waitFor(page, 'one tap on the close button closes the advert at a low frame rate',
    (s) => !s.advert, 10);
  await slow(false);
  check('the close button came on real time, and one tap closed the advert', true);
  check('the level\'s end screen is under the advert', !!s.widgets['Retry'],
    Object.keys(s.widgets).join(', '));
  await tapWidget(page, 'Retry');
  s = await waitFor(page, 'a tap on "Retry" under the closed advert plays the level again',
    (s) => s.build_index === 2 && !s.widgets['Retry'] && s.ship, 30);
  check('a tap on "Retry" under the closed advert plays the level again', true);
}

// With the banner at the bottom, every widget of the screen shown lies above it.
export async function aboveTheBanner(page, screen) {
  const s = await waitFor(page, `the banner shows on ${screen}`, (s) => !!s.banner, 20);
  const top = s.banner.y - s.banner.h / 2;
  const under = Object.entries(s.widgets).filter(([, w]) => w.y + w.h / 2 > top + 0.5)
    .map(([name]) => name);
  check(`${screen}: no widget lies under the banner`, under.length === 0, under.join(', '));
}
