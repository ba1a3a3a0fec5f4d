// Frame times of the web build in headless Chromium on software WebGL: car 1's level 1 with
// the autopilot driving, at a phone's 915x412 (device pixel ratio 2.625) and at 1280x720. The
// time between animation frames is what a player sees; the first seconds (loading, the first
// draws, the game finding the render scale it keeps up at) are left out. Prints one "figure|where|value|goal|verdict" row per figure, with the
// drawing buffer's size in device pixels, and where the time went: the CPU time per frame of
// the page's own thread (the game) and of the browser's GPU process (the software WebGL).
//   node bench/web-frames.mjs FOLDER SECONDS SCALE [ROUNDS, default 3]
import { readdirSync, readFileSync } from 'node:fs';
import { dropProfile, launch, newProfile, phone, serve } from '../tests/web/browser.mjs';

const [folder, secondsArg, scaleArg, roundsArg] = process.argv.slice(2);
const seconds = Number(secondsArg) || 10;
const scale = scaleArg || '1';
const rounds = Math.max(1, Number(roundsArg) || 3);

// CPU milliseconds so far of each kind of process of the browser running on `profile`
// ({ renderer, 'gpu-process', ... }); empty where /proc cannot tell.
function cpuByProcess(profile) {
  const all = [];
  try {
    for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
      try {
        const cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8').replace(/\0/g, ' ');
        const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
        const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        all.push({ pid, cmd, ppid: f[1], ms: (Number(f[11]) + Number(f[12])) * 10 });
      } catch { /* gone */ }
    }
  } catch { return {}; }
  const browser = all.find((p) => p.cmd.includes(`--user-data-dir=${profile} `) && !/--type=/.test(p.cmd));
  const tree = new Set(browser ? [browser.pid] : []);
  for (let depth = 0; depth < 4; depth++) for (const p of all) if (tree.has(p.ppid)) tree.add(p.pid);
  const out = {};
  for (const p of all) {
    if (!tree.has(p.pid)) continue;
    const kind = (/--type=(\S+)/.exec(p.cmd) || [null, 'browser'])[1];
    out[kind] = (out[kind] || 0) + p.ms;
  }
  return out;
}

async function frames(server, context, params) {
  const profile = newProfile();
  const ctx = await launch(profile, context);
  try {
    const page = ctx.pages()[0] || await ctx.newPage();
    // The game lowers its render scale by itself while frames come late, and says so.
    let settled = 100;
    page.on('console', (m) => {
      const found = /render: the world is drawn at (\d+)%/.exec(m.text());
      if (found) settled = Number(found[1]);
    });
    // The first level opens with the card on how to drive: closed, so that the car drives.
    const close = 'wait-until active Help_card timeout 60\nclick-bound Close';
    const q = new URLSearchParams({ 'no-tap': '', ads: 'empty', scene: 'Game_Play', autopilot: '',
                                    script: close, ...params });
    for (const kv of ['Mode=car', 'Car_number=1', 'Level_Number=1', 'Free_Time=free']) q.append('set', kv);
    await page.goto(server.url + '?' + q.toString(), { waitUntil: 'commit' });
    await page.waitForFunction(() => {
      try { return window.game && !window.game.probe('Car1').error; } catch (e) { return false; }
    }, null, { timeout: 180000, polling: 250 });
    // The game's own work per frame: the animation-frame callbacks, timed where they run.
    await page.evaluate(() => {
      const raf = window.requestAnimationFrame.bind(window);
      window.busyMs = 0;
      window.requestAnimationFrame = (cb) => raf((t) => {
        const s = performance.now();
        cb(t);
        window.busyMs += performance.now() - s;
      });
    });
    await page.waitForTimeout(8000);
    const before = cpuByProcess(profile);
    const r = await page.evaluate((span) => new Promise((resolve) => {
      const times = [];
      const b0 = window.busyMs;
      const tick = (t) => {
        times.push(t);
        if (t - times[0] < span * 1000) requestAnimationFrame(tick);
        else {
          const c = document.getElementById('canvas');
          resolve({ gaps: times.slice(1).map((v, i) => v - times[i]), busy: window.busyMs - b0,
                    canvas: `${c.width}x${c.height}` });
        }
      };
      requestAnimationFrame(tick);
    }), seconds);
    const after = cpuByProcess(profile);
    const n = Math.max(1, r.gaps.length);
    r.gameMs = r.busy / n;
    r.settled = settled;
    r.gpuMs = after['gpu-process'] !== undefined ? (after['gpu-process'] - (before['gpu-process'] || 0)) / n : NaN;
    return r;
  } finally {
    await ctx.close();
    dropProfile(profile);
  }
}

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
}

// A frame on every refresh of a 60 Hz display is 16.67 ms apart, give or take the clock's
// jitter: each figure is judged as printed, to a tenth of a millisecond, so that 16.72 is not
// a miss. Each size runs `rounds` times, browsers started afresh; the figure is the median of
// the rounds' figures, with their spread (min-max) beside it.
const judged = (v, goal) => (Number(v.toFixed(1)) <= goal ? 'ok' : 'MISSED');
const spread = (xs, digits) => `${Math.min(...xs).toFixed(digits)}-${Math.max(...xs).toFixed(digits)}`;
const server = await serve(folder);
try {
  for (const [where, context] of [['915x412 @2.625', phone], ['1280x720', {}]]) {
    const got = [];
    for (let round = 0; round < rounds; round++) {
      const r = await frames(server, context, { scale });
      r.median = median(r.gaps);
      r.mean = r.gaps.reduce((a, b) => a + b, 0) / r.gaps.length;
      got.push(r);
    }
    const pick = (key) => median(got.map((r) => r[key]));
    const row = (figure, key, digits, goal) => {
      const v = pick(key);
      const range = rounds > 1 ? ` (${spread(got.map((r) => r[key]), digits)})` : '';
      const verdict = goal === undefined ? 'info' : judged(v, goal);
      console.log(`${figure}|${where_}|${v.toFixed(digits)}${range}|${goal === undefined ? '-' : '<= ' + goal}|${verdict}`);
    };
    const where_ = `car level 1, ${where}, canvas ${got[0].canvas}, ${rounds} rounds`;
    row(`web frame, median ms (Chromium, software WebGL, 2 cores, page scale ${scale})`, 'median', 1, 16.7);
    row('web frame, mean ms (same)', 'mean', 1, 16.7);
    row('web frame, render scale the game settled at, %', 'settled', 0);
    row("web frame, game's CPU ms per frame (page thread)", 'gameMs', 1);
    row('web frame, GPU process CPU ms per frame (software WebGL)', 'gpuMs', 1);
  }
} finally {
  server.stop();
}
