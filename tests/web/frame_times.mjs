// Frame times of the browser build as a phone would draw them, for the notes (not a test):
// a 390x844 touch phone at device scale N, the CPU slowed 4x, level 1 with the ship held still
// and firing; prints the mean time per drawn frame, the canvas size and the WebAssembly memory.
//
//   node tests/web/frame_times.mjs BUILD_DIR SCALE [SECONDS]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { fingers, state, tapWidget, toPage, waitFor } from './page_kit.mjs';

const root = path.resolve(process.argv[2]);
const scale = Number(process.argv[3] || 3);
const seconds = Number(process.argv[4] || 10);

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
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 },
    deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/korvex.html`);
  await waitFor(page, 'menu', (s) => s.build_index === 0 && s.widgets['New Game'] && s.frames > 30);
  await tapWidget(page, 'New Game');
  await waitFor(page, 'ships', (s) => s.build_index === 1);
  await tapWidget(page, 'Accept');
  let s = await waitFor(page, 'level', (s) => s.ship && s.fire, 60);
  const { cdp, touch, finger } = await fingers(page);
  await touch('touchStart', [finger(1, await toPage(page, s.fire.x, s.fire.y))]);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.waitForTimeout(2000);
  // Display frames counted by the page itself (the game draws once per animation frame).
  await page.evaluate(() => {
    window.frameCount = 0;
    const tick = () => { window.frameCount++; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const count = () => page.evaluate(() => [performance.now(), window.frameCount]);
  const [t0, f0] = await count();
  await page.waitForTimeout(seconds * 1000);
  const [t1, f1] = await count();
  s = await state(page);
  const memory = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));
  const ms = (t1 - t0) / Math.max(1, f1 - f0);
  console.log(JSON.stringify({ scale, canvas: s.canvas, frames: f1 - f0,
    ms_per_frame: Number(ms.toFixed(1)), fps: Number((1000 / ms).toFixed(1)),
    wasm_memory_mib: Number((memory / 1048576).toFixed(0)) }));
} finally {
  await browser.close();
  server.close();
}
