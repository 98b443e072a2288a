// The saves on a phone's browser: two tabs of the game never erase each other's progress (the
// second one says it keeps nothing), and the game starts and plays without IndexedDB, with it
// refused, full (a write that throws, or one the browser aborts at commit), or cleared while
// open, telling the player once why progress cannot be kept and keeping what it can: what was
// played meanwhile goes with the next save that finds room. Each case runs in a fresh browser context (its own storage).
import { check, state, tapWidget, toPage, waitFor, waitForPage } from './page_kit.mjs';

const storage = () => window.korvexStorage();
const notice = () => document.getElementById('notice').textContent;

async function menu(page) {
  return waitFor(page, 'the main menu comes up', (s) => s.build_index === 0 &&
    s.widgets['Settings'] && s.frames > 10, 60);
}

// Sets the music slider at `fraction` of its width and leaves the settings (which stores
// them); returns the volume the game then holds.
async function setMusic(page, fraction) {
  await tapWidget(page, 'Settings');
  const s = await waitFor(page, 'the settings screen opens', (s) => s.widgets['Music']);
  const slider = s.widgets['Music'];
  const at = await toPage(page, slider.x - slider.w / 2 + slider.w * fraction, slider.y);
  await page.touchscreen.tap(at.x, at.y);
  // The settings screen stores what it changed when it is left.
  await tapWidget(page, 'Back');
  return (await waitFor(page, 'the settings are left with the music changed', (t) =>
    t.build_index === 0 && t.widgets['New Game'] && t.settings.music !== s.settings.music,
  10)).settings.music;
}

async function settled(page, what) {
  return waitForPage(page, what, storage, (st) => st && !st.busy, 20);
}

async function openGame(context, base, init) {
  const page = await context.newPage();
  if (init) await page.addInitScript(init);
  page.on('pageerror', (e) => check('no script error on the page', false, e.message));
  await page.goto(base + 'korvex.html');
  await menu(page);
  return page;
}

// Without storage the game still plays: a tap on "New Game" opens the ship selection.
async function playsWithout(browser, options, base, name, init, says) {
  const context = await browser.newContext(options);
  try {
    const page = await openGame(context, base, init);
    await setMusic(page, 0.2);
    await setMusic(page, 0.7);
    await tapWidget(page, 'New Game');
    await waitFor(page, `${name}: the game still plays`, (s) => s.build_index === 1, 30);
    const st = await settled(page, `${name}: the saves settle`);
    const text = await page.evaluate(notice);
    check(`${name}: the game starts, plays and tells the player once`,
      st.notices.length === 1 && text.includes(says), `${JSON.stringify(st.notices)} / "${text}"`);
  } finally {
    await context.close();
  }
}

async function fullThenFreed(browser, options, base) {
  const context = await browser.newContext(options);
  try {
    const page = await openGame(context, base);
    await page.evaluate(() => {
      window.keptPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('the quota is used up', 'QuotaExceededError');
      };
    });
    await setMusic(page, 0.2);
    let st = await settled(page, 'a full storage: the save ends');
    check('a full storage: the failure is told to the player, who plays on',
      st.failures > 0 && st.copies === 0 && (await page.evaluate(notice)).includes('full'),
      JSON.stringify(st));
    await setMusic(page, 0.3);
    st = await settled(page, 'a full storage: a second save ends');
    check('a full storage: told once only', st.notices.length === 1, JSON.stringify(st.notices));
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.keptPut; });
    const music = await setMusic(page, 0.8);
    st = await settled(page, 'room again: the save ends');
    check('room again: the next save is kept', st.copies > 0, JSON.stringify(st));
    await page.reload();
    const s = await menu(page);
    check('room again: the setting is there after a reload', s.settings.music === music,
      `${music} then ${s.settings.music}`);
  } finally {
    await context.close();
  }
}

// Full as a phone's storage is full: the write is accepted, then the browser aborts the
// transaction with a QuotaExceededError (no call throws). The player is told, plays on, and
// what was played meanwhile (the ship chosen) is stored by the first save once there is room,
// though that save itself only changed a setting.
async function fullAtCommit(browser, options, base) {
  const context = await browser.newContext(options);
  try {
    const page = await openGame(context, base);
    await setMusic(page, 0.3);
    await settled(page, 'the first save ends');
    await page.evaluate(() => {
      window.keptPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = window.keptPut.apply(this, args);
        const tx = this.transaction;
        if (!tx.full) {
          tx.full = true;
          const error = new DOMException('the quota is used up', 'QuotaExceededError');
          Object.defineProperty(tx, 'error', { get: () => error });
          tx.abort();
        }
        return request;
      };
    });
    await tapWidget(page, 'New Game');
    await waitFor(page, 'full at commit: the ship selection opens', (s) => s.build_index === 1);
    await tapWidget(page, 'Next');
    await page.waitForTimeout(300);
    await tapWidget(page, 'Accept');
    let s = await waitFor(page, 'full at commit: level 1 plays', (t) => t.build_index === 2 && !!t.ship);
    const ship = s.progress.ship;
    let st = await settled(page, 'full at commit: the save ends');
    s = await waitFor(page, 'full at commit: the level goes on', (t) => t.frames > s.frames + 60);
    check('full at commit: the failure is told to the player, who plays on',
      st.failures > 0 && (await page.evaluate(notice)).includes('full') && !!s.ship,
      JSON.stringify(st));
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.keptPut; });
    await tapWidget(page, 'Pause');
    await waitFor(page, 'the level pauses', (t) => !!t.widgets['Main Menu']);
    await tapWidget(page, 'Main Menu');
    const music = await setMusic(page, 0.8);
    st = await settled(page, 'room again: the save ends');
    await page.reload();
    s = await menu(page);
    check('room again: the ship chosen while the storage was full is kept, and the setting',
      s.progress.ship === ship && s.settings.music === music,
      `${ship} ${music} then ${s.progress.ship} ${s.settings.music} (${JSON.stringify(st)})`);
  } finally {
    await context.close();
  }
}

async function clearedWhileOpen(browser, options, base) {
  const context = await browser.newContext(options);
  try {
    const page = await openGame(context, base);
    await setMusic(page, 0.3);
    let st = await settled(page, 'the first save ends');
    check('the first save asks the browser to keep the storage', st.persistAsked && st.copies > 0,
      JSON.stringify(st));
    const cdp = await context.newCDPSession(page);
    await cdp.send('Storage.clearDataForOrigin',
      { origin: new URL(base).origin, storageTypes: 'indexeddb' });
    const music = await setMusic(page, 0.8);
    st = await settled(page, 'cleared while open: the next save ends');
    await page.reload();
    const s = await menu(page);
    check('cleared while open: the next save stores everything again',
      s.settings.music === music, `${music} then ${s.settings.music} (${JSON.stringify(st)})`);
  } finally {
    await context.close();
  }
}

async function twoTabs(browser, options, base) {
  const context = await browser.newContext(options);
  try {
    // Both open before either saved: the second's copy of the folder lacks what the first
    // saves next, and a copy of its whole folder would erase it.
    const first = await openGame(context, base);
    const second = await openGame(context, base);
    let st = await settled(second, 'the second tab settles');
    check('a second tab says it keeps nothing', !st.owner &&
      (await second.evaluate(notice)).includes('another tab'), JSON.stringify(st));
    await tapWidget(first, 'New Game');
    await waitFor(first, 'the first tab opens the ship selection', (s) => s.build_index === 1);
    await tapWidget(first, 'Accept');
    await waitFor(first, 'the first tab plays level 1', (s) => s.build_index === 2);
    const progress = (await state(first)).progress;
    await settled(first, 'the first tab saved');
    await setMusic(second, 0.1);
    st = await settled(second, 'the second tab\'s change ends');
    check('a second tab writes nothing', st.copies === 0, JSON.stringify(st));
    await second.close();

    await tapWidget(first, 'Pause');
    await waitFor(first, 'the first tab pauses', (s) => !!s.widgets['Main Menu']);
    await tapWidget(first, 'Main Menu');
    const music = await setMusic(first, 0.6);
    await settled(first, 'the first tab saved its setting');
    await first.reload();
    const s = await menu(first);
    check('two tabs: the first tab\'s progress and setting are kept',
      JSON.stringify(s.progress) === JSON.stringify(progress) && s.settings.music === music,
      `${JSON.stringify(progress)} ${music} then ${JSON.stringify(s.progress)} ${s.settings.music}`);
  } finally {
    await context.close();
  }
}

export async function savesChecks(browser, options, base) {
  await twoTabs(browser, options, base);
  await playsWithout(browser, options, base, 'no IndexedDB', () => {
    Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });
  }, 'no storage');
  await playsWithout(browser, options, base, 'IndexedDB refused', () => {
    IDBFactory.prototype.open = function () {
      const req = {};
      setTimeout(() => {
        req.error = new DOMException('refused', 'SecurityError');
        if (req.onerror) req.onerror({ preventDefault() {} });
      }, 0);
      return req;
    };
  }, 'refused');
  await fullThenFreed(browser, options, base);
  await fullAtCommit(browser, options, base);
  await clearedWhileOpen(browser, options, base);
}
