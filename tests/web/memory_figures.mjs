// The browser build's WebAssembly memory as a phone meets it, for the notes (not a test): a
// 390x844 touch phone at device scale 3; the size of the memory once the main menu is up, in the
// ship selection and in level 1 come to by taps, and while the autopilot plays each level given (sampled every half second: the memory never
// shrinks, so the last sample is the peak).
//
//   node tests/web/memory_figures.mjs BUILD_DIR [SECONDS] [LEVEL...]   (default: 60 s, levels 1 7)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { state, tapWidget, waitFor } from './page_kit.mjs';

const root = path.resolve(process.argv[2]);
const seconds = Number(process.argv[3] || 60);
const levels = process.argv.length > 4 ? process.argv.slice(4).map(Number) : [1, 7];

const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://page').pathname);
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file)) return res.writeHead(404).end();
  const type = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  res.writeHead(200, { 'content-type': type[path.extname(file)] || 'application/octet-stream' });
  res.end(fs.readFileSync(file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
const mib = (bytes) => Number((bytes / 1048576).toFixed(1));
const heap = (page) => page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));

// A fresh phone; `args` go to the game as its command line (Module.arguments).
async function open(args) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await context.addInitScript((a) => {
    let module;
    Object.defineProperty(window, 'Module', { configurable: true, get: () => module,
      set: (m) => { if (a.length) m.arguments = a; module = m; } });
  }, args);
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/korvex.html`);
  return { context, page };
}

try {
  const out = {};
  {
    const { context, page } = await open([]);
    await waitFor(page, 'menu', (s) => s.build_index === 0 && s.widgets['New Game'] && s.frames > 30);
    await page.waitForTimeout(2000);
    out.menu_mib = mib(await heap(page));
    // As a player comes: through the ship selection into level 1.
    await tapWidget(page, 'New Game');
    await waitFor(page, 'ships', (s) => s.build_index === 1);
    await page.waitForTimeout(2000);
    out.ships_mib = mib(await heap(page));
    await tapWidget(page, 'Accept');
    await waitFor(page, 'level 1', (s) => !!s.ship, 60);
    await page.waitForTimeout(seconds * 1000);
    out.menus_then_level_1_mib = mib(await heap(page));
    await context.close();
  }
  for (const level of levels) {
    const { context, page } = await open(['--level', String(level), '--autopilot']);
    let s = await waitFor(page, `level ${level}`, (s) => s.frames > 30, 60);
    if (s.landscape) {
      // A landscape level on a phone held upright pauses behind the hint: turn it and play on.
      await page.setViewportSize({ width: 844, height: 390 });
      s = await waitFor(page, 'turned', (s) => s.canvas[0] > s.canvas[1], 20);
      await page.waitForTimeout(500);
      if ((await state(page)).widgets['Resume']) await tapWidget(page, 'Resume');
    }
    await waitFor(page, `level ${level} plays`, (s) => !!s.ship && s.time_scale !== 0, 60);
    const start = mib(await heap(page));
    const samples = [];
    for (let t = 0; t < seconds * 2; t++) {
      await page.waitForTimeout(500);
      samples.push(await heap(page));
    }
    s = await page.evaluate(() => window.korvexState());
    out[`level_${level}`] = { start_mib: start, peak_mib: mib(Math.max(...samples)),
      frames: s.frames, outcome: s.outcome, canvas: s.canvas };
    await context.close();
  }
  console.log(JSON.stringify(out));
} finally {
  await browser.close();
  server.close();
}
