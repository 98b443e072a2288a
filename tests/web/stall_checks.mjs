// Frames a phone does not draw on time: a page hidden for seconds (the browser draws nothing
// meanwhile) comes back paused, having played no more than a stall's worth of steps, with the
// ship as it was; and a CPU too slow for the game drops time instead of falling behind, then
// plays at its pace again once the CPU is back. Steps are counted, never timed.
import { check, fingers, state, tapWidget, waitFor } from './page_kit.mjs';
import { setHidden } from './phone_checks.mjs';

// The most a frame may catch up (engine/core/fixed_step.hpp): 0.25 s of 1/60 s steps.
const MAX_STEPS = 15;
const paused = (s) => s.time_scale === 0 && !!s.widgets['Resume'];
const running = (s) => s.build_index === 2 && s.time_scale === 1 && !!s.ship;

// The main thread held for `ms` (a phone busy elsewhere): no frame is drawn meanwhile.
const stall = (page, ms) => page.evaluate((t) => {
  const end = performance.now() + t;
  while (performance.now() < end) { /* nothing runs, nothing is drawn */ }
}, ms);

// Steps played from `a` to `b` beyond one a drawn frame: what frames caught up.
const caughtUp = (a, b) => (b.frames - a.frames) - (b.drawn - a.drawn);

export async function hiddenForSeconds(page) {
  const before = await waitFor(page, 'the level runs before the page goes away', running);
  await setHidden(page, true);
  await stall(page, 3000);
  await setHidden(page, false);
  const s = await waitFor(page, 'back after 3 s away, the level is paused', paused, 20);
  const extra = caughtUp(before, s);
  check('back after 3 s away, the level caught up at most one stall (0.25 s), not 3 s',
    extra <= MAX_STEPS, `${s.frames - before.frames} steps in ${s.drawn - before.drawn} frames`);
  check('back after 3 s away, the ship is as it was', s.lives === before.lives && !!s.ship,
    `lives ${before.lives} then ${s.lives}`);
  await tapWidget(page, 'Resume');
  await waitFor(page, 'a tap on "Resume" plays on', (t) => t.time_scale === 1 && !t.widgets['Resume']);
}

// The CPU slowed 20x, and now and then held for 0.6 s on end (a phone busy elsewhere): the
// late frames catch up at most a stall's worth each, so the game falls behind real time rather
// than piling up steps; once the CPU is back, a frame plays about one step again (no debt).
export async function slowFramesDropTime(page) {
  await waitFor(page, 'the level runs before the CPU slows', running);
  const { cdp } = await fingers(page);
  const first = await state(page);
  const stalls = 4;
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 20 });
  try {
    for (let i = 0; i < stalls; i++) {
      await stall(page, 600);
      await page.waitForTimeout(400);
    }
  } finally {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  }
  const last = await state(page);
  const steps = last.frames - first.frames, drawn = last.drawn - first.drawn;
  console.log(`     (slowed: ${steps} steps in ${drawn} frames)`);
  check('on a CPU slowed 20x the page still draws', drawn > stalls, `${drawn} frames`);
  // Each stalled frame plays at most MAX_STEPS; any other late frame a few at most.
  check('slow frames drop time: at most a stall\'s worth of steps per held frame',
    steps <= stalls * MAX_STEPS + 3 * drawn, `${steps} steps in ${drawn} frames`);
  await page.waitForTimeout(1000);
  const a = await state(page);
  await page.waitForTimeout(1000);
  const b = await state(page);
  const pace = (b.frames - a.frames) / Math.max(1, b.drawn - a.drawn);
  check('with the CPU back, a frame plays about one step again', pace < 1.5,
    `${b.frames - a.frames} steps in ${b.drawn - a.drawn} frames`);
}
