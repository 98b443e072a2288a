// The browser build's WebAssembly memory as a phone meets it, for the notes (not a test): a
// 390x844 touch phone at device scale 3; the size of the memory once the main menu is up, in the
// ship selection and in level 1 come to by taps, and while the autopilot plays each level given
// (sampled every half second: the memory never shrinks, so the last sample is the peak).
//
//   node tests/web/memory_figures.mjs BUILD_DIR [SECONDS] [LEVEL...]   (default: 60 s, levels 1 7)
import path from 'node:path';

import { chromium } from 'playwright-core';

import { gameArguments, levelPlays, serveBuild, tapWidget, waitFor } from './page_kit.mjs';

const root = path.resolve(process.argv[2]);
const seconds = Number(process.argv[3] || 60);
const levels = process.argv.length > 4 ? process.argv.slice(4).map(Number) : [1, 7];

const server = await serveBuild(root);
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
  if (args.length) await gameArguments(context, args);
  const page = await context.newPage();
  await page.goto(server.url);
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
    let s = await levelPlays(page, level);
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
