// Frame times of the browser build as a phone would draw them, for the notes (not a test):
// a 390x844 touch phone at device scale N, the CPU slowed 4x (or SLOWDOWN), level 1 with the ship held still
// and firing (or LEVEL flown by the autopilot, a landscape one on the phone turned); prints the
// mean, median and 95th percentile time per drawn frame, the canvas size and the WebAssembly
// memory.
//
//   node tests/web/frame_times.mjs BUILD_DIR SCALE [SECONDS] [LEVEL] [SLOWDOWN]   (LEVEL 0: 1 by taps)
import path from 'node:path';

import { chromium } from 'playwright-core';

import { fingers, gameArguments, levelPlays, serveBuild, state, tapWidget, toPage, waitFor }
  from './page_kit.mjs';

const root = path.resolve(process.argv[2]);
const scale = Number(process.argv[3] || 3);
const seconds = Number(process.argv[4] || 10);
const level = process.argv[5] ? Number(process.argv[5]) : 0;
const slowdown = Number(process.argv[6] || 4);

const server = await serveBuild(root);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 },
    deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  if (level) await gameArguments(context, ['--level', String(level), '--autopilot']);
  const page = await context.newPage();
  await page.goto(server.url);
  let s;
  if (!level) {
    await waitFor(page, 'menu', (s) => s.build_index === 0 && s.widgets['New Game'] && s.frames > 30);
    await tapWidget(page, 'New Game');
    await waitFor(page, 'ships', (s) => s.build_index === 1);
    await tapWidget(page, 'Accept');
    s = await waitFor(page, 'level', (s) => s.ship && s.fire, 60);
    const { touch, finger } = await fingers(page);
    await touch('touchStart', [finger(1, await toPage(page, s.fire.x, s.fire.y))]);
  } else {
    s = await levelPlays(page, level);
  }
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await page.waitForTimeout(2000);
  // Display frames timed by the page itself (the game draws once per animation frame).
  await page.evaluate(() => {
    window.frameTimes = [];
    let last = 0;
    const tick = (t) => {
      if (last) window.frameTimes.push(t - last);
      last = t;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await page.waitForTimeout(seconds * 1000);
  const times = await page.evaluate(() => window.frameTimes.slice());
  s = await state(page);
  const memory = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));
  const sorted = times.slice().sort((a, b) => a - b);
  const at = (q) => Number(sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(1));
  const ms = times.reduce((a, b) => a + b, 0) / Math.max(1, times.length);
  console.log(JSON.stringify({ scale, slowdown, level: level || 1, canvas: s.canvas, frames: times.length,
    ms_per_frame: Number(ms.toFixed(1)), median_ms: at(0.5), p95_ms: at(0.95),
    fps: Number((1000 / ms).toFixed(1)), wasm_memory_mib: Number((memory / 1048576).toFixed(0)) }));
} finally {
  await browser.close();
  server.close();
}
