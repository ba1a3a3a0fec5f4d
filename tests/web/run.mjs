// Plays the web build in headless Chromium as a player's browser would: car 1 level 1 from
// the menu with the autopilot, then a reload that must find the coins and the progress; a
// browser killed during a level, whose every acknowledged write must be there on the next
// start; real touch events on the on-screen pedal and wheel; the motion sensor on the tilt
// scheme. Screenshots go to build/web-test/ (desktop 1280x720 and a phone's 915x412).
//   node tests/web/run.mjs [folder]   (default build/web)
// Each wait is on a console line or on the game's own state, never on a fixed sleep.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';
import {
  consoleOf, dropProfile, launch, newProfile, phone, root, serve, killBrowser,
} from './browser.mjs';

const folder = process.argv[2] || join(root, 'build', 'web');
const shots = join(root, 'build', 'web-test');
mkdirSync(shots, { recursive: true });

// The menu's road to car 1's first timed level, as the desktop's end-to-end scripts take it.
const toLevelOne = [
  'wait-until inactive Canvas/Game_Splsh timeout 30',
  ...['MenuPlay_function play', 'VehicleSelection_function car', 'Carselection_function 1',
      'Modes_Selection time', 'LevelPlay_function 1', 'Selectoin']
    .flatMap((c) => ['click-bound ' + c, 'wait 0.15']),
  'wait-until scene Game_Play timeout 60',
];

function address(server, params) {
  const q = new URLSearchParams({ 'no-tap': '', ads: 'empty', ...params });
  return server.url + '?' + q.toString();
}

function script(lines) { return lines.join('\n'); }

let failures = 0;
function check(ok, what) {
  console.log((ok ? '  ok   ' : '  FAIL ') + what);
  if (!ok) failures++;
}

async function openPage(context) {
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (e) => console.log('  page error: ' + e.message));
  return page;
}

// Polls the page until fn() (run in the page) is truthy; the game plays in the meantime.
async function until(page, fn, arg, seconds, what) {
  try {
    await page.waitForFunction(fn, arg, { timeout: seconds * 1000, polling: 250 });
  } catch (e) {
    throw new Error(`${what}: not within ${seconds} s`);
  }
}

async function dumpAtExit(con) {
  const line = await con.waitFor(/^dump: /, 120);
  return JSON.parse(line.slice('dump: '.length));
}

// The settings of a dump by key: { key: value }.
function settings(dump) {
  const out = {};
  const s = dump.settings || {};
  if (Array.isArray(s)) for (const e of s) out[e.key] = e.value;
  else for (const [k, v] of Object.entries(s)) out[k] = v && typeof v === 'object' && 'value' in v ? v.value : v;
  return out;
}

// A short run on the same profile that only reads the store back.
async function readBack(server, profile) {
  const context = await launch(profile);
  try {
    const page = await openPage(context);
    const con = consoleOf(page);
    await page.goto(address(server, { script: 'wait 0.2\nquit', dump: '' }), { waitUntil: 'commit' });
    return settings(await dumpAtExit(con));
  } finally {
    await context.close();
  }
}

async function playLevelOneAndReload(server) {
  console.log('car 1 level 1 from the menu, then a reload');
  const profile = newProfile();
  try {
    const context = await launch(profile);
    const page = await openPage(context);
    const con = consoleOf(page);
    const lines = [...toLevelOne, 'autopilot on', 'wait-until active Complete_panel timeout 400',
                   'wait 1.2', 'dump-state /page/complete.json',
                   'click-bound NextLevel_function', 'wait 0.15',
                   'wait-until scene MainMenu timeout 60', 'wait 0.5', 'quit'];
    await page.goto(address(server, { script: script(lines), dump: '' }), { waitUntil: 'commit' });
    await until(page, () => window.game && window.game.file('/page/complete.json'), null, 600,
                'the complete panel');
    await page.screenshot({ path: join(shots, 'complete-1280x720.png') });
    const dump = await dumpAtExit(con);
    const exit = await con.waitFor(/^game: exit /, 60);
    check(exit === 'game: exit 0', 'the run ends cleanly (' + exit + ')');
    const s = settings(dump);
    // From a fresh store, clearing level 1 is one step of car 1's progress.
    check(s.car_one_level === 1, 'car 1 has cleared level 1 (car_one_level ' + s.car_one_level + ')');
    check(s.Game_coins > 0, 'coins were credited (' + s.Game_coins + ')');
    await until(page, () => !window.game.save().saving &&
                window.game.save().saved === window.game.save().commits, null, 60, 'the last save');
    await page.waitForSelector('#thanks:not(.hidden)', { timeout: 30000 });
    check(true, 'the exit shows the thanks card');

    // A reload is a new start of the game on the same browser storage.
    const con2 = consoleOf(page);
    await page.goto(address(server, { script: 'wait 0.2\nquit', dump: '' }), { waitUntil: 'commit' });
    const again = settings(await dumpAtExit(con2));
    check(again.car_one_level === 1 && again.Game_coins === s.Game_coins,
          `a reload keeps the progress and the coins (${again.car_one_level}, ${again.Game_coins})`);
    await context.close();
  } finally {
    dropProfile(profile);
  }
}

async function killDuringALevel(server) {
  console.log('the browser killed during a level');
  const profile = newProfile();
  try {
    const context = await launch(profile);
    const page = await openPage(context);
    const lines = ['wait 0.1', ...toLevelOne, 'wait 2', 'dump-state /page/before.json', 'wait 600'];
    await page.goto(address(server, {
      script: script(lines), set: 'Game_coins=4321',
    }), { waitUntil: 'commit' });
    // Every write of the menu and the level start is acknowledged before the kill.
    await until(page, () => {
      const s = window.game && window.game.save();
      return window.game.file('/page/before.json') && s && !s.saving && s.saved === s.commits;
    }, null, 300, 'the dump before the kill, all of it saved');
    const before = settings(JSON.parse(await page.evaluate(() => window.game.file('/page/before.json'))));
    killBrowser(profile);
    await context.close().catch(() => {});
    const after = await readBack(server, profile);
    const lost = Object.keys(before).filter((k) => JSON.stringify(after[k]) !== JSON.stringify(before[k]));
    check(Object.keys(before).length > 5 && lost.length === 0,
          `every key written before the kill is kept (${Object.keys(before).length} keys` +
          (lost.length ? `; lost or changed: ${lost.join(', ')}` : '') + ')');
  } finally {
    dropProfile(profile);
  }
}

// Straight into car 1's level 1, as the menu leaves the store for it.
const levelOneParams = {
  scene: 'Game_Play',
};
function levelOneSets(q) {
  for (const kv of ['Mode=car', 'Car_number=1', 'Level_Number=1', 'Free_Time=free']) q.append('set', kv);
}

async function phonePage(server, extra) {
  const profile = newProfile();
  const context = await launch(profile, phone);
  const page = await openPage(context);
  const con = consoleOf(page);
  // The first level opens with the card on how to drive; it is closed as a player does.
  const ready = ['wait-until active Help_card timeout 60', 'click-bound Close', 'wait 0.15',
                 'wait-until inactive Help_card timeout 10', 'dump-state /page/ready.json'];
  const q = new URLSearchParams({ 'no-tap': '', ads: 'empty', ...levelOneParams, ...extra,
                                  script: script(ready) });
  levelOneSets(q);
  await page.goto(server.url + '?' + q.toString(), { waitUntil: 'commit' });
  await until(page, () => window.game && window.game.file('/page/ready.json'), null, 120,
              'the level, its help card closed');
  return { profile, context, page, con, close: async () => { await context.close(); dropProfile(profile); } };
}

function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

async function touchDrives(server) {
  console.log('touch on the on-screen pedal and wheel (915x412, device pixel ratio 2.625)');
  const p = await phonePage(server, {});
  try {
    const { page } = p;
    const cdp = await page.context().newCDPSession(page);
    await page.screenshot({ path: join(shots, 'level-915x412.png') });
    const gas = (await page.evaluate(() => window.game.probe('Accelerator'))).screen;
    const wheel = (await page.evaluate(() => window.game.probe('SteeringWheel'))).screen;
    check(Array.isArray(gas) && Array.isArray(wheel), 'the pedal and the wheel are on screen');
    const start = (await page.evaluate(() => window.game.probe('Car1'))).position;
    const wheelStart = (await page.evaluate(() => window.game.probe('Car1/Wheel_FL'))).rotation;
    const point = (id, at) => ({ x: at[0], y: at[1], id });
    // Two fingers at once: one holds the pedal, the other turns the wheel.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(1, gas)] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(1, gas), point(2, [wheel[0] - 40, wheel[1]])] });
    for (let i = 1; i <= 8; i++) {
      await cdp.send('Input.dispatchTouchEvent', {
        type: 'touchMove', touchPoints: [point(1, gas), point(2, [wheel[0] - 40 + 5 * i, wheel[1] - 6 * i])],
      });
    }
    await until(page, ([x, y, z]) => {
      const q = window.game.probe('Car1').position;
      return Math.hypot(q[0] - x, q[1] - y, q[2] - z) > 2;
    }, start, 60, 'the car moving under the pedal');
    const turned = (await page.evaluate(() => window.game.probe('Car1/Wheel_FL'))).rotation;
    await page.screenshot({ path: join(shots, 'touch-915x412.png') });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const moved = distance(start, (await page.evaluate(() => window.game.probe('Car1'))).position);
    check(moved > 2, `the car moves under the finger on the pedal (${moved.toFixed(1)} m)`);
    check(Math.abs(turned[2] - wheelStart[2]) > 0.02 || Math.abs(turned[0] - wheelStart[0]) > 0.02,
          'the second finger on the wheel steers the front wheels');
  } finally {
    await p.close();
  }
}

async function tiltSteers(server) {
  console.log('the motion sensor on the tilt scheme');
  const p = await phonePage(server, {});
  try {
    const { page } = p;
    const cdp = await page.context().newCDPSession(page);
    // The tilt scheme, chosen as a player does, through the pause menu's control buttons.
    const scheme = await page.evaluate(() => {
      const b = window.game.probe('Tilt_button');
      return b.screen || null;
    });
    check(Array.isArray(scheme), 'the tilt scheme button is there');
    await page.touchscreen.tap(scheme[0], scheme[1]);
    await cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type: 'accelerometer' });
    const wheelOf = async () => (await page.evaluate(() => window.game.probe('Car1/Wheel_FL'))).rotation;
    const level = async (x) => cdp.send('Emulation.setSensorOverrideReadings', {
      type: 'accelerometer', reading: { xyz: { x, y: 0, z: 9.8 } },
    });
    await level(0);
    const flat = await wheelOf();
    // Landscape: the device's y axis runs along the screen's width, so rolling the phone
    // moves gravity along it.
    await cdp.send('Emulation.setSensorOverrideReadings', {
      type: 'accelerometer', reading: { xyz: { x: 0, y: 5, z: 8 } },
    });
    await until(page, (f) => {
      const r = window.game.probe('Car1/Wheel_FL').rotation;
      return Math.abs(r[2] - f[2]) > 0.02 || Math.abs(r[0] - f[0]) > 0.02;
    }, flat, 30, 'the front wheels turning with the tilt');
    check(true, 'tilting the phone steers the front wheels');
    await page.screenshot({ path: join(shots, 'tilt-915x412.png') });
  } finally {
    await p.close();
  }
}

async function menuShots(server) {
  const profile = newProfile();
  try {
    for (const [name, ctx] of [['menu-1280x720', {}], ['menu-915x412', phone]]) {
      const context = await launch(profile, ctx);
      const page = await openPage(context);
      const q = new URLSearchParams({ 'no-tap': '', ads: 'empty',
        script: 'wait-until inactive Canvas/Game_Splsh timeout 30\nwait 0.5\ndump-state /page/menu.json' });
      await page.goto(server.url + '?' + q.toString(), { waitUntil: 'commit' });
      await until(page, () => window.game && window.game.file('/page/menu.json'), null, 120, 'the menu');
      await page.screenshot({ path: join(shots, name + '.png') });
      if (name === 'menu-1280x720') {
        // A second tab of the same browser finds the store taken and says so.
        const second = await context.newPage();
        const con = consoleOf(second);
        await second.goto(server.url + '?no-tap', { waitUntil: 'commit' });
        await con.waitFor(/^game: open elsewhere$/, 60);
        check(await second.isVisible('#elsewhere'), 'a second tab says the game is open elsewhere');
      }
      await context.close();
    }
  } finally {
    dropProfile(profile);
  }
}

const only = process.env.WEB_TEST_ONLY;
const server = await serve(folder);
try {
  for (const [name, fn] of [['menu', menuShots], ['touch', touchDrives], ['tilt', tiltSteers],
                            ['kill', killDuringALevel], ['play', playLevelOneAndReload]]) {
    if (only && !only.split(',').includes(name)) continue;
    try {
      await fn(server);
    } catch (e) {
      check(false, name + ': ' + e.message);
    }
  }
} finally {
  server.stop();
}
console.log(failures ? `${failures} browser check(s) failed` : 'all browser checks passed');
console.log('screenshots in ' + shots);
process.exit(failures ? 1 : 0);
