// Plays the web build in headless Chromium as a player's browser would: car 1 level 1 from
// the menu with the autopilot, then a reload that must find the coins and the progress; a
// browser killed during a level, whose every acknowledged write must be there on the next
// start; real touch events on the on-screen pedal and wheel; the motion sensor on the tilt
// scheme; a second start with the server gone, from the service worker's cache, and a new
// build taken up on the start after the one that found it; the game's links opening a new
// tab through its allow-list. Screenshots go to build/web-test/ (desktop 1280x720 and a
// phone's 915x412).
//   node tests/web/run.mjs [folder]   (default build/web)
// Each wait is on a console line or on the game's own state, never on a fixed sleep.
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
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

// The same for a test that must await the page's promises (its caches, its service worker).
async function untilAsync(page, fn, arg, seconds, what) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await page.evaluate(fn, arg).catch(() => false)) return;
    await new Promise((r) => setTimeout(r, 250));
  }
  throw new Error(`${what}: not within ${seconds} s`);
}

async function dumpAtExit(con) {
  const line = await con.waitFor(/^dump: /, 120);
  return JSON.parse(line.slice('dump: '.length));
}

// The settings of a dump by key: { key: value }.
function settings(dump) {
  return Object.fromEntries(Object.entries(dump.settings || {}).map(([k, v]) => [k, v.value]));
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
    // Some seconds into the level, where the view has settled: the road the car stands on
    // shows to its left, not the grass plane below it (a rasteriser's clipping of a ground
    // plane kilometres wide once put the grass in front).
    await page.waitForTimeout(10000);
    const level = await page.screenshot({ path: join(shots, 'level-915x412.png') });
    const road = (await boxOf(page, level, [0.34, 0.78, 0.06, 0.08])).mean;
    check(road[1] - road[0] < 25, `the road shows beside the car, not the grass under it (mean colour ${road})`);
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

// A box of a screenshot read back by the page itself (x, y, w, h as fractions of the picture):
// the share of its pixels that are (nearly) black, and its mean colour.
async function boxOf(page, png, box = [0, 0, 1, 1]) {
  return page.evaluate(async ([b64, [bx, by, bw, bh]]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(Math.floor(bx * c.width), Math.floor(by * c.height),
                              Math.max(1, Math.floor(bw * c.width)), Math.max(1, Math.floor(bh * c.height))).data;
    let dark = 0;
    const sum = [0, 0, 0];
    for (let i = 0; i < px.length; i += 4) {
      if (px[i] + px[i + 1] + px[i + 2] < 30) dark++;
      for (let k = 0; k < 3; k++) sum[k] += px[i + k];
    }
    const n = px.length / 4;
    return { dark: dark / n, mean: sum.map((v) => Math.round(v / n)) };
  }, [png.toString('base64'), box]);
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
      const shot = await page.screenshot({ path: join(shots, name + '.png') });
      const dark = (await boxOf(page, shot)).dark;
      check(dark < 0.2, name + ': the airport shows behind the menu (' +
            Math.round(dark * 100) + ' % of the picture black)');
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

// One start of the game on `profile` that reaches the menu; `offline` cuts the browser off the
// network as well; `untilWaiting` waits for a new build to finish installing beside the
// running one. Returns what the page knows of its service worker once the menu is up.
async function startToMenu(url, profile, offline, untilWaiting, andReload) {
  const context = await launch(profile);
  try {
    if (offline) await context.setOffline(true);
    const page = await openPage(context);
    const con = consoleOf(page);
    const q = new URLSearchParams({ 'no-tap': '', ads: 'empty',
      script: 'wait-until inactive Canvas/Game_Splsh timeout 30\ndump-state /page/menu.json' });
    const info = [await menuOn(page, con, () => page.goto(url + '?' + q.toString(), { waitUntil: 'commit' }),
                               untilWaiting)];
    if (andReload) info.push(await menuOn(page, con, () => page.reload({ waitUntil: 'commit' }), false));
    return info;
  } finally {
    await context.close();
  }
}

async function menuOn(page, con, go, untilWaiting) {
  await go();
  await until(page, () => window.game && window.game.file('/page/menu.json'), null, 120, 'the menu');
  // The first start installs the worker; it is done once every file is in its cache.
  await untilAsync(page, async (waiting) => {
    const reg = await navigator.serviceWorker.getRegistration();
    if (!reg || !(reg.active || reg.waiting) || (waiting && !reg.waiting)) return false;
    for (const name of await caches.keys()) if ((await (await caches.open(name)).keys()).length >= 11) return true;
    return false;
  }, !!untilWaiting, 120, untilWaiting ? 'the new build installed beside the running one'
    : 'the files in the service worker\'s cache');
  const info = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    const marker = document.querySelector('meta[name="build"]');
    return { caches: await caches.keys(), waiting: !!(reg && reg.waiting),
             controlled: !!navigator.serviceWorker.controller, build: marker ? marker.content : 'first' };
  });
  return { ...info, tookOver: con.lines.some((l) => /a new build took over/.test(l)) };
}

async function offlineAndUpdate(server) {
  console.log('a start without the network, and a new build on the next start');
  const profile = newProfile();
  // Later builds: the same files, a new cache name (as scripts/web names each build) and a
  // mark in the page that says which build runs.
  const builds = [];
  const laterBuild = (name) => {
    const dir = mkdtempSync(join(tmpdir(), 'ap-web-' + name + '-'));
    builds.push(dir);
    cpSync(folder, dir, { recursive: true });
    const sw = readFileSync(join(dir, 'sw.js'), 'utf8');
    writeFileSync(join(dir, 'sw.js'), sw.replace(/const CACHE = '([^']+)'/, `const CACHE = '$1-${name}'`));
    const html = readFileSync(join(dir, 'index.html'), 'utf8');
    writeFileSync(join(dir, 'index.html'), html.replace('<head>', `<head>\n<meta name="build" content="${name}">`));
    return dir;
  };
  let own = await serve(folder);
  const { url, port } = own;
  try {
    const [first] = await startToMenu(url, profile, false);
    check(first.caches.length === 1, 'the first start fills the service worker\'s cache (' + first.caches + ')');
    await own.stop();
    own = null;
    const [cut] = await startToMenu(url, profile, true);
    check(cut.controlled && cut.build === 'first', 'with no server and no network the game starts and reaches the menu');

    // A new build on the server: the start that finds it installs it and goes on with its own
    // files; the start after it, once the browser was closed, runs the new build alone.
    const only = (i, name) => i.build === name && !i.waiting && i.caches.length === 1 &&
                              i.caches[0].endsWith('-' + name);
    own = await serve(laterBuild('second'), port);
    const [found] = await startToMenu(url, profile, false, true);
    check(found.build === 'first' && found.waiting,
          `a start that finds a new build runs its own to the end (build ${found.build}, new one waiting ${found.waiting})`);
    const [reopened] = await startToMenu(url, profile, false);
    check(only(reopened, 'second'), 'the next start runs the new build and drops the old one (' +
          JSON.stringify(reopened) + ')');
    await own.stop();

    // The same when the tab is reloaded instead: the waiting build takes over before the game
    // loads, and the page starts again on its files.
    own = await serve(laterBuild('third'), port);
    const [running, reloaded] = await startToMenu(url, profile, false, true, true);
    check(running.build === 'second' && only(reloaded, 'third') && reloaded.tookOver,
          'a reload takes up a build that came while the tab played (' + JSON.stringify(reloaded) + ')');
  } finally {
    if (own) await own.stop();
    dropProfile(profile);
    for (const dir of builds) dropProfile(dir);
  }
}

async function linksOpenThroughTheAllowList(server) {
  console.log('links open in a new tab through the allow-list');
  const profile = newProfile();
  try {
    const context = await launch(profile);
    // Nothing leaves this machine: the game's own site is answered here, anything else fails.
    await context.route(/^https?:\/\/(?!127\.0\.0\.1[:/])/, (route) => {
      if (new URL(route.request().url()).hostname === 'airportparking.example') {
        return route.fulfill({ status: 200, contentType: 'text/html', body: '<title>privacy</title>' });
      }
      return route.abort();
    });
    const opened = [];
    context.on('page', (p) => opened.push(p));
    const page = await openPage(context);
    const con = consoleOf(page);
    const q = new URLSearchParams({ 'no-tap': '', ads: 'empty',
      script: 'wait-until inactive Canvas/Game_Splsh timeout 30\ndump-state /page/menu.json' });
    await page.goto(server.url + '?' + q.toString(), { waitUntil: 'commit' });
    await until(page, () => window.game && window.game.file('/page/menu.json'), null, 120, 'the menu');
    const at = (await page.evaluate(() => window.game.probe('Canvas/Mainmenu/Links/Privacy_button'))).screen;
    check(Array.isArray(at), 'the privacy button is on screen');
    const popup = context.waitForEvent('page', { timeout: 30000 }).catch(() => null);
    await page.mouse.click(at[0], at[1]);
    const tab = await popup;
    if (tab) await tab.waitForLoadState('domcontentloaded').catch(() => {});
    check(tab && tab.url() === 'https://airportparking.example/privacy',
          'the privacy button opens the privacy page in a new tab (' + (tab ? tab.url() : 'none') + ')');
    check(tab && await tab.evaluate(() => window.opener === null),
          'the new tab has no handle on the game\'s page');
    // Links from an ad's payload or a scene that are not the game's own are refused. Each
    // call opens its tab at once, so the game's own link after them shows whether any did.
    const before = opened.length;
    const next = context.waitForEvent('page', { timeout: 30000 }).catch(() => null);
    const answers = await page.evaluate((links) => links.map((l) =>
      Module.ccall('ap_open_link', 'number', ['string'], [l])),
    ['https://elsewhere.example/prize', 'javascript:alert(1)',
     'https://airportparking.example@elsewhere.example/', 'https://airportparking.example/games']);
    const own = await next;
    if (own) await own.waitForLoadState('domcontentloaded').catch(() => {});
    await con.waitFor(/open url refused/, 10);
    check(answers.join() === '0,0,0,1' && own && opened.length === before + 1 &&
          own.url() === 'https://airportparking.example/games',
          `links that are not the game's own open nothing (answers ${answers}, ${opened.length - before} new tab(s))`);
    await context.close();
  } finally {
    dropProfile(profile);
  }
}

const only = process.env.WEB_TEST_ONLY;
const server = await serve(folder);
try {
  for (const [name, fn] of [['menu', menuShots], ['touch', touchDrives], ['tilt', tiltSteers],
                            ['kill', killDuringALevel], ['play', playLevelOneAndReload],
                            ['offline', offlineAndUpdate], ['links', linksOpenThroughTheAllowList]]) {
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
