// Thumbs on a small phone (390x844 CSS pixels), at three device pixels per CSS pixel and at one:
// every control of the settings, challenge and pause screens is at least 44 CSS pixels each
// way; the settings a touch phone has no use for (key bindings, vertical sync, sharp pixels) are
// not offered and the rows below them move up; a finger that lands on the black bar under the
// joystick steers and one under the fire button fires. A desktop browser as narrow (a mouse,
// no touch) still offers them all, its key-binding cells as tall.
import fs from 'node:fs';
import path from 'node:path';

import { check, fingers, state, toPage, waitFor } from './page_kit.mjs';

const SMALL = { width: 390, height: 844 };
const THUMB = 44;  // CSS pixels, the usual smallest touch target

// The widgets shown, in CSS pixels: middle, size, top and bottom.
async function shown(page, s) {
  const k = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return c.getBoundingClientRect().width / c.width;
  });
  const out = {};
  for (const [name, w] of Object.entries(s.widgets))
    out[name] = { w: w.w * k, h: w.h * k, top: (w.y - w.h / 2) * k, bottom: (w.y + w.h / 2) * k };
  return out;
}

// A tap (a finger) or a click (a mouse) on a widget.
async function press(page, name, touch) {
  const s = await waitFor(page, `"${name}" is on screen`, (s) => s.widgets && s.widgets[name]);
  const at = await toPage(page, s.widgets[name].x, s.widgets[name].y);
  if (touch) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

async function picture(page, folder, name) {
  fs.mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: path.join(folder, name + '.png') });
}

// Every widget of the screen at least a thumb tall and wide; the sizes go to the log.
async function bigEnough(page, where, names) {
  const s = await state(page);
  const sizes = await shown(page, s);
  const small = Object.entries(sizes).filter(([, r]) => r.h < THUMB || r.w < THUMB)
    .map(([n, r]) => `${n} ${r.w.toFixed(1)}x${r.h.toFixed(1)}`);
  console.log(`     (${where}: ` + Object.entries(sizes).map(([n, r]) =>
    `${n} ${r.w.toFixed(1)}x${r.h.toFixed(1)}`).join(', ') + ')');
  check(`${where}: every control is at least ${THUMB} CSS px each way`, small.length === 0,
    small.join(', '));
  const missing = names.filter((n) => !sizes[n]);
  check(`${where}: ${names.join(', ')} are there`, missing.length === 0, missing.join(', '));
  return { s, sizes };
}

// `upper` and `lower` are neighbours: no gap between them a row could fill.
const closedUp = (sizes, upper, lower) =>
  sizes[upper] && sizes[lower] && sizes[lower].top - sizes[upper].bottom < sizes[lower].h / 2;

async function settingsOnAPhone(page, tag, folder, file) {
  await press(page, 'Settings', true);
  await waitFor(page, 'the settings screen opens', (s) => s.widgets['Music']);
  let { sizes } = await bigEnough(page, `${tag} settings`,
    ['Music', 'Effects', 'Auto Fire', 'Display', 'Accessibility', 'Back']);
  check(`${tag} settings: no key bindings on a touch phone`, !sizes['Controls']);
  check(`${tag} settings: Display moved up under Auto Fire`, closedUp(sizes, 'Auto Fire', 'Display'),
    JSON.stringify([sizes['Auto Fire'], sizes['Display']]));
  await picture(page, folder, `${file}_settings`);

  await press(page, 'Display', true);
  await waitFor(page, 'the display screen opens', (s) => s.widgets['Full Screen']);
  let s;
  ({ s, sizes } = await bigEnough(page, `${tag} display`,
    ['Full Screen', 'Frame Rate', 'Focus Pause', 'Back']));
  check(`${tag} display: no vertical sync or sharp pixels on a touch phone`,
    !sizes['VSync'] && !sizes['Sharp Pixels'] && !s.texts.some((t) => /Sharp pixels/i.test(t)),
    Object.keys(sizes).join(', '));
  check(`${tag} display: the rows below moved up`, closedUp(sizes, 'Full Screen', 'Frame Rate') &&
    closedUp(sizes, 'Frame Rate', 'Focus Pause'));
  await picture(page, folder, `${file}_display`);
  await press(page, 'Back', true);
  await waitFor(page, 'back on the settings screen', (s) => s.widgets['Accessibility']);

  await press(page, 'Accessibility', true);
  await waitFor(page, 'the accessibility screen opens', (s) => s.widgets['Game Speed']);
  await bigEnough(page, `${tag} accessibility`, ['Flashes', 'Shake', 'Bullet Outline',
    'Large HUD Text', 'Left Handed', 'Touch Offset', 'Game Speed', 'Back']);
  await picture(page, folder, `${file}_accessibility`);
  await press(page, 'Back', true);
  await waitFor(page, 'back on the settings screen', (s) => s.widgets['Accessibility']);
  await press(page, 'Back', true);
  await waitFor(page, 'back in the main menu', (s) => s.widgets['New Game']);

  await press(page, 'Challenge', true);
  await waitFor(page, 'the challenge screen opens', (s) => s.widgets['Play Seed']);
  await bigEnough(page, `${tag} challenge`, ['Play Today', 'Less', 'More', 'Play Seed', 'Back']);
  await picture(page, folder, `${file}_challenge`);
  await press(page, 'Back', true);
  await waitFor(page, 'back in the main menu', (s) => s.widgets['New Game']);
}

// Thumbs resting on the black bar under the image: the joystick's finger lands there and slides
// up onto the stick (the ship climbs), the fire button's finger lands there (it fires).
async function thumbsOnTheBar(page, tag) {
  let s = await waitFor(page, 'level 1 shows the ship and its controls', (s) => s.ship && s.joystick &&
    s.fire && s.frames > 150, 60);
  const image = (s.canvas[0] * 1280) / 720;
  const bar = (s.canvas[1] - image) / 2;
  const barTop = await toPage(page, 0, s.canvas[1] - bar);
  const barMiddle = (await toPage(page, 0, s.canvas[1] - bar / 2)).y;
  check(`${tag}: a black bar under the image`, bar > 0 && barMiddle > barTop.y + 5, `bar ${bar}`);
  const stick = await toPage(page, s.joystick.x, s.joystick.y);
  const stickTop = await toPage(page, s.joystick.x, s.joystick.y - s.joystick.h / 2);
  const fire = await toPage(page, s.fire.x, s.fire.y);
  const { touch, finger } = await fingers(page);
  const thumbs = (stickAt) => [finger(0, stickAt), finger(1, { x: fire.x, y: barMiddle })];

  await touch('touchStart', [finger(0, { x: stick.x, y: barMiddle })]);
  await touch('touchStart', thumbs({ x: stick.x, y: barMiddle }));
  s = await waitFor(page, `${tag}: a finger on the bar under the fire button fires`,
    (s) => s.fire_held === true, 10);
  check(`${tag}: a finger on the bar under the fire button fires`, true);
  const from = s.ship;
  for (let i = 1; i <= 5; i++) {
    await touch('touchMove', thumbs({ x: stick.x, y: barMiddle + ((stickTop.y - barMiddle) * i) / 5 }));
    await page.waitForTimeout(30);
  }
  await waitFor(page, `${tag}: a finger that landed on the bar steers the ship up`,
    (s) => s.ship && s.ship[1] > from[1] + 1, 20);
  check(`${tag}: a finger that landed on the bar under the joystick steers`, true);
  await touch('touchEnd', []);
  await waitFor(page, 'the fire button lets go', (s) => s.fire_held === false, 10);
}

async function pauseOnAPhone(page, tag, folder, file) {
  await press(page, 'Pause', true);
  await waitFor(page, 'the pause screen opens', (s) => s.widgets['Resume'] && s.time_scale === 0);
  await bigEnough(page, `${tag} pause`, ['Resume', 'Retry', 'Main Menu', 'Music', 'Effects']);
  await picture(page, folder, `${file}_pause`);
  await press(page, 'Resume', true);
  await waitFor(page, 'the level plays on', (s) => s.time_scale > 0 && !s.widgets['Resume']);
}

async function onAPhone(browser, base, folder, scale) {
  const tag = `390x844 at ${scale}x`;
  const file = `phone_${scale}x`;
  const context = await browser.newContext({ viewport: SMALL, deviceScaleFactor: scale,
    isMobile: true, hasTouch: true });
  try {
    const page = await context.newPage();
    await page.goto(base + 'korvex.html');
    await waitFor(page, `${tag}: the main menu comes up`, (s) => s.build_index === 0 &&
      s.widgets['Settings'] && s.frames > 30);
    await settingsOnAPhone(page, tag, folder, file);
    await press(page, 'New Game', true);
    await waitFor(page, 'the ship selection opens', (s) => s.build_index === 1 && s.widgets['Accept']);
    await press(page, 'Accept', true);
    await waitFor(page, 'level 1 runs', (s) => s.build_index === 2 && s.ship && s.frames > 150, 60);
    await pauseOnAPhone(page, tag, folder, file);
    await thumbsOnTheBar(page, tag);
  } finally {
    await context.close();
  }
}

async function onANarrowDesktop(browser, base, folder) {
  const tag = '390x844 with a mouse';
  const context = await browser.newContext({ viewport: SMALL, deviceScaleFactor: 1 });
  try {
    const page = await context.newPage();
    await page.goto(base + 'korvex.html');
    await waitFor(page, `${tag}: the main menu comes up`, (s) => s.build_index === 0 &&
      s.widgets['Settings'] && s.frames > 30);
    await press(page, 'Settings', false);
    await waitFor(page, 'the settings screen opens', (s) => s.widgets['Music']);
    await bigEnough(page, `${tag} settings`, ['Controls', 'Display', 'Accessibility']);
    await press(page, 'Controls', false);
    await waitFor(page, 'the key bindings open', (s) => s.widgets['Reset']);
    await bigEnough(page, `${tag} key bindings`, ['Key', 'Pad', 'Reset', 'Back']);
    await picture(page, folder, 'narrow_desktop_key_bindings');
    await press(page, 'Back', false);
    await waitFor(page, 'back on the settings screen', (s) => s.widgets['Display']);
    await press(page, 'Display', false);
    await waitFor(page, 'the display screen opens', (s) => s.widgets['Frame Rate']);
    await bigEnough(page, `${tag} display`, ['Full Screen', 'VSync', 'Sharp Pixels', 'Frame Rate']);
    await picture(page, folder, 'narrow_desktop_display');
  } finally {
    await context.close();
  }
}

// Pictures of the screens go to `folder`.
export async function touchTargets(browser, base, folder) {
  for (const scale of [3, 1]) await onAPhone(browser, base, folder, scale);
  await onANarrowDesktop(browser, base, folder);
}
