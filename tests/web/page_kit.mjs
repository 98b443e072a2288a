// What every part of the browser test shares: its checks, the game's state read from the page
// (window.korvexState(), app/page_runner.cpp), waits on that state, and taps and fingers.
// Every wait has a deadline; nothing is timed.

let failures = 0;
export function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok || !detail ? '' : ': ' + detail}`);
  if (!ok) failures++;
  return ok;
}
export const failed = () => failures;

export async function state(page) {
  return page.evaluate(() => (window.korvexState ? window.korvexState() : null));
}

// Polls the game's state until `test` holds; the last state either way.
export async function waitFor(page, what, test, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  let s = null;
  while (Date.now() < deadline) {
    s = await state(page).catch(() => null);
    if (s && test(s)) return s;
    await page.waitForTimeout(100);
  }
  check(what, false, 'not within ' + seconds + ' s; last state ' + JSON.stringify(s));
  throw new Error('gave up waiting: ' + what);
}

// Polls something the page says (a function run in the page) until `test` holds.
export async function waitForPage(page, what, read, test, seconds = 30, arg = undefined) {
  const deadline = Date.now() + seconds * 1000;
  let v = null;
  while (Date.now() < deadline) {
    v = await page.evaluate(read, arg).catch(() => null);
    if (test(v)) return v;
    await page.waitForTimeout(100);
  }
  check(what, false, 'not within ' + seconds + ' s; last ' + JSON.stringify(v));
  throw new Error('gave up waiting: ' + what);
}

// Waits until `steps` more logic steps have run (the game went on without us doing anything).
export async function waitSteps(page, steps, seconds = 60) {
  const from = (await state(page)).frames;
  return waitFor(page, `${steps} more steps run`, (s) => s.frames >= from + steps, seconds);
}

// Canvas pixels (what the state reports) to CSS pixels of the page.
export async function toPage(page, x, y) {
  return page.evaluate(([cx, cy]) => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    return { x: r.left + (cx * r.width) / canvas.width, y: r.top + (cy * r.height) / canvas.height };
  }, [x, y]);
}

export async function tapWidget(page, name) {
  const s = await waitFor(page, `"${name}" is on screen`, (s) => s.widgets && s.widgets[name]);
  const w = s.widgets[name];
  const at = await toPage(page, w.x, w.y);
  await page.touchscreen.tap(at.x, at.y);
  return s;
}

// Several fingers at once through Chrome's touch events.
export async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const finger = (id, at) => ({ id, x: at.x, y: at.y, radiusX: 4, radiusY: 4, force: 1 });
  return { cdp, touch, finger };
}

// --- for the note programs (frame_times.mjs, memory_figures.mjs) -------------------------------

// A static server for a build folder on a free port of 127.0.0.1; its address is server.url.
export async function serveBuild(root) {
  const fs = await import('node:fs');
  const http = await import('node:http');
  const path = await import('node:path');
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://page').pathname);
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file)) return res.writeHead(404).end();
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = `http://127.0.0.1:${server.address().port}/korvex.html`;
  return server;
}

// The game of every page of `context` starts with `args` as its command line (Module.arguments).
export async function gameArguments(context, args) {
  await context.addInitScript((a) => {
    let module;
    Object.defineProperty(window, 'Module', { configurable: true, get: () => module,
      set: (m) => { m.arguments = a; module = m; } });
  }, args);
}

// A level started by its command line, played: a landscape one pauses behind the hint on a
// phone held upright, so the phone is turned and the level resumed.
export async function levelPlays(page, level) {
  let s = await waitFor(page, `level ${level}`, (t) => t.frames > 30, 60);
  if (s.landscape && s.canvas[0] < s.canvas[1]) {
    const size = page.viewportSize();
    await page.setViewportSize({ width: size.height, height: size.width });
    await waitFor(page, 'turned', (t) => t.canvas[0] > t.canvas[1], 20);
    await page.waitForTimeout(500);
    if ((await state(page)).widgets['Resume']) await tapWidget(page, 'Resume');
  }
  return waitFor(page, `level ${level} plays`, (t) => !!t.ship && t.time_scale !== 0, 60);
}
