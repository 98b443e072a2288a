// An installed game: its home-screen icons (PNGs at 192 and 512 px, separate maskable ones, a
// PNG apple-touch-icon), the offline cache that lets a reload start without a network, and a
// new build's cache taking the old one's place.
import { check, waitFor, waitForPage } from './page_kit.mjs';

export async function iconsServed(page) {
  const found = await page.evaluate(async () => {
    const png = async (src) => {
      const r = await fetch(src);
      const b = new DataView(await r.arrayBuffer());
      const ok = r.status === 200 && b.byteLength > 24 && b.getUint32(0) === 0x89504e47;
      return ok ? `${b.getUint32(16)}x${b.getUint32(20)}` : 'none';
    };
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    for (const i of manifest.icons)
      icons.push({ purpose: i.purpose || 'any', sizes: i.sizes, type: i.type,
        drawn: i.type === 'image/png' ? await png(i.src) : 'svg' });
    const apple = document.querySelector('link[rel=apple-touch-icon]');
    return { icons, apple: apple ? await png(apple.href) : 'none' };
  });
  const has = (purpose, size) => found.icons.some((i) => i.purpose === purpose &&
    i.type === 'image/png' && i.sizes === size && i.drawn === size);
  for (const size of ['192x192', '512x512']) {
    check(`a PNG icon of ${size} is served`, has('any', size), JSON.stringify(found.icons));
    check(`a maskable PNG icon of ${size} is served`, has('maskable', size));
  }
  check('no icon is both plain and maskable',
    !found.icons.some((i) => i.purpose.split(' ').length > 1));
  check('the apple-touch-icon is a PNG', found.apple === '180x180', found.apple);
}

export async function offlineReload(page, context, server) {
  await waitForPage(page, 'the offline cache takes the page', () =>
    navigator.serviceWorker && !!navigator.serviceWorker.controller, (v) => v === true, 60);
  const first = await page.evaluate(() => caches.keys());
  check('one offline cache, named after this build',
    first.length === 1 && first[0].startsWith('korvex-'), JSON.stringify(first));
  await context.setOffline(true);
  try {
    await page.reload();
    await waitFor(page, 'offline, a reload starts the game from its cache', (s) =>
      s.build_index === 0 && s.widgets['New Game'] && s.frames > 10, 60);
    check('offline, a reload starts the game from its cache', true);
  } finally {
    await context.setOffline(false);
  }
  // The next build: its service worker names another cache, which replaces this one.
  server.swVersion = 'next-build';
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await waitForPage(page, 'a new build\'s cache replaces the old one', () => caches.keys(),
    (k) => Array.isArray(k) && k.length === 1 && k[0] === 'korvex-next-build', 60);
  check('a new build\'s cache replaces the old one', true);
}

// A first visit over a slow network: one bar over the code and the content rises as they come
// and the game starts when it is full.
export async function loadingBar(browser, options, base) {
  const context = await browser.newContext(options);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20,
      downloadThroughput: 1.5e6, uploadThroughput: -1 });
    await page.goto(base + 'korvex.html', { waitUntil: 'commit' });
    const seen = [];
    const deadline = Date.now() + 120000;
    let last = null;
    while (Date.now() < deadline) {
      last = await page.evaluate(() => window.korvexLoad && {
        ...window.korvexLoad(), text: document.getElementById('load-text').textContent,
        width: document.getElementById('load-fill').style.width }).catch(() => null);
      if (last) seen.push(last);
      if (last && last.done) break;
      await page.waitForTimeout(50);
    }
    const during = seen.filter((s) => !s.done && s.fraction > 0 && s.fraction < 1);
    const shown = during.find((s) => s.text === `Loading ${Math.floor(s.fraction * 100)}%`);
    check('a slow first load shows one bar rising over the code and the content',
      last && last.done && last.steps.length >= 5 && !!shown,
      JSON.stringify({ last, during: during.length }));
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0,
      downloadThroughput: -1, uploadThroughput: -1 });
    await waitFor(page, 'the game starts when the bar is full', (s) => s.build_index === 0 &&
      s.widgets['New Game'], 60);
    const hidden = await page.evaluate(() => getComputedStyle(document.getElementById('status')).display);
    check('the bar goes when the game starts', hidden === 'none', hidden);
  } finally {
    await context.close();
  }
}
