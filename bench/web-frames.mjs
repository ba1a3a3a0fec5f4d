// Frame times of the web build in headless Chromium on software WebGL: car 1's level 1 with
// the autopilot driving, at a phone's 915x412 (device pixel ratio 2.625) and at 1280x720. The
// time between animation frames is what a player sees; the first seconds (loading, the first
// draws) are left out. Prints one "figure|where|value|goal|verdict" row per figure.
//   node bench/web-frames.mjs FOLDER SECONDS SCALE
import { join } from 'node:path';
import { dropProfile, launch, newProfile, phone, serve } from '../tests/web/browser.mjs';

const [folder, secondsArg, scaleArg] = process.argv.slice(2);
const seconds = Number(secondsArg) || 10;
const scale = scaleArg || '1';

async function frames(server, context, params) {
  const profile = newProfile();
  const ctx = await launch(profile, context);
  try {
    const page = ctx.pages()[0] || await ctx.newPage();
    // The first level opens with the card on how to drive: closed, so that the car drives.
    const close = 'wait-until active Help_card timeout 60\nclick-bound Close';
    const q = new URLSearchParams({ 'no-tap': '', ads: 'empty', scene: 'Game_Play', autopilot: '',
                                    script: close, ...params });
    for (const kv of ['Mode=car', 'Car_number=1', 'Level_Number=1', 'Free_Time=free']) q.append('set', kv);
    await page.goto(server.url + '?' + q.toString(), { waitUntil: 'commit' });
    await page.waitForFunction(() => {
      try { return window.game && !window.game.probe('Car1').error; } catch (e) { return false; }
    }, null, { timeout: 180000, polling: 250 });
    return await page.evaluate(([warm, span]) => new Promise((resolve) => {
      const times = [];
      const t0 = performance.now();
      const tick = (t) => {
        if (t - t0 > warm * 1000) times.push(t);
        if (t - t0 < (warm + span) * 1000) requestAnimationFrame(tick);
        else resolve(times.slice(1).map((v, i) => v - times[i]));
      };
      requestAnimationFrame(tick);
    }), [3, seconds]);
  } finally {
    await ctx.close();
    dropProfile(profile);
  }
}

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
}

const server = await serve(folder);
try {
  for (const [where, context] of [['915x412 @2.625', phone], ['1280x720', {}]]) {
    const gaps = await frames(server, context, { scale });
    const m = median(gaps);
    const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
    const label = `web frame, median ms (Chromium, software WebGL, 2 cores, render scale ${scale})`;
    console.log(`${label}|car level 1, ${where}|${m.toFixed(1)}|<= 16.7|${m <= 16.7 ? 'ok' : 'MISSED'}`);
    console.log(`web frame, mean ms (same)|car level 1, ${where}|${mean.toFixed(1)}|<= 16.7|${mean <= 16.7 ? 'ok' : 'MISSED'}`);
  }
} finally {
  server.stop();
}
