// The page around the game: it turns the address's parameters into the game's command line,
// keeps the save folder in the browser's IndexedDB, lets only one tab play at a time, asks
// for what browsers grant only on a tap (full screen, landscape, sound, motion), feeds the
// motion sensor to the game, and shows the cards (loading, turn your phone, open elsewhere,
// thanks for playing).
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);
  const SAVE_DIR = '/save';
  const PAGE_DIR = '/page';

  function show(id) {
    for (const card of document.querySelectorAll('.card')) card.classList.add('hidden');
    if (id) $(id).classList.remove('hidden');
  }

  function note(text, seconds) {
    const n = $('note');
    n.textContent = text;
    n.classList.remove('hidden');
    clearTimeout(note.timer);
    note.timer = setTimeout(() => n.classList.add('hidden'), (seconds || 4) * 1000);
  }

  // --- the drawing buffer ------------------------------------------------------------
  // Phones report two to four device pixels per CSS pixel; drawing all of them costs more
  // than it shows. Measured on software WebGL at a phone's 915x412 (ratio 2.625), a buffer at
  // ratio 2 cost half as much GPU time again as one at ratio 1, and the picture at 1 is the one
  // the desktop draws in a window of that size. So the buffer follows the device's ratio up to
  // a cap (?dpr-cap=, default 1), times an optional render scale (?scale=, 0.25..1). SDL
  // reads the ratio from here.
  const realRatio = window.devicePixelRatio || 1;
  const cap = clamp(Number(params.get('dpr-cap')) || 1, 0.5, 4);
  const scale = clamp(Number(params.get('scale')) || 1, 0.25, 1);
  const ratio = Math.min(realRatio, cap) * scale;
  Object.defineProperty(window, 'devicePixelRatio', { get: () => ratio, configurable: true });

  function clamp(v, lo, hi) { return Math.max(lo, Math.min(hi, v)); }

  // --- the command line --------------------------------------------------------------
  // Page parameters stand for the desktop's options: ?ads=empty, ?video-result=skipped,
  // ?autopilot, ?scene=NAME, ?set=KEY=VALUE (repeatable), ?log-level=, ?quit-after=,
  // ?script=TEXT (an input script, lines separated by newlines or ';'), ?dump (print the
  // state dump on the console at exit).
  function commandLine() {
    const args = ['--data-dir', SAVE_DIR,
                  '--window', `${Math.max(16, innerWidth)}x${Math.max(16, innerHeight)}`];
    for (const name of ['ads', 'video-result', 'scene', 'log-level', 'quit-after']) {
      if (params.has(name)) args.push('--' + name, params.get(name));
    }
    if (params.has('autopilot') && params.get('autopilot') !== '0') args.push('--autopilot');
    for (const kv of params.getAll('set')) args.push('--set', kv);
    if (params.has('script')) args.push('--script', PAGE_DIR + '/script.txt');
    if (params.has('dump')) args.push('--dump-state', PAGE_DIR + '/dump.json');
    return args;
  }

  // --- the save folder in IndexedDB --------------------------------------------------
  // The game's store commits to a file system in memory and then calls saveCommitted; each
  // call copies the changed files to IndexedDB in one transaction. Calls that come while a
  // copy runs are folded into the next one. "store: saved N" says commit N is on disk.
  let commits = 0;
  let saved = 0;
  let saving = false;
  let storageOk = true;

  // Writes are rare: ask the browser to flush each one to disk, as SQLite does on the desktop.
  const openTransaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, options) {
    if (mode === 'readwrite' && !options) options = { durability: 'strict' };
    return openTransaction.call(this, stores, mode, options);
  };

  function syncSave() {
    if (saving || !storageOk) return;
    saving = true;
    const upTo = commits;
    Module.FS.syncfs(false, (err) => {
      saving = false;
      if (err) {
        console.error('store: could not save to the browser\'s storage: ' + err);
      } else {
        saved = upTo;
        console.log('store: saved ' + upTo);
      }
      if (commits > upTo) syncSave();
    });
  }

  function mountSave() {
    const FS = Module.FS;
    FS.mkdir(SAVE_DIR);
    FS.mkdir(PAGE_DIR);
    if (params.has('script')) {
      FS.writeFile(PAGE_DIR + '/script.txt', params.get('script').replace(/;/g, '\n') + '\n');
    }
    try {
      FS.mount(Module.IDBFS, {}, SAVE_DIR);
    } catch (e) {
      storageOk = false;
      console.error('store: no browser storage (' + e + '); progress lives in this tab only');
      return;
    }
    Module.addRunDependency('save-folder');
    FS.syncfs(true, (err) => {
      if (err) {
        // The game starts from a fresh store, as on the desktop; nothing is overwritten.
        storageOk = false;
        console.error('store: the saved game could not be read (' + err + '); progress lives ' +
                      'in this tab only');
        note('Your saved progress could not be read; this game will not be saved.', 6);
      }
      Module.removeRunDependency('save-folder');
    });
  }

  // --- the game's module -------------------------------------------------------------
  const Module = window.Module = {
    canvas: $('canvas'),
    arguments: [],
    preRun: [mountSave],
    postRun: [syncSave],
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    saveCommitted: () => { commits++; syncSave(); },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) $('bar-fill').style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
      if (text) $('loading-text').textContent = text.replace(/\s*\(.*\)/, '…');
    },
    onRuntimeInitialized: () => {
      show(null);
      $('turn').classList.add('armed');
      if (needsTap()) $('tap').classList.remove('hidden');
    },
    onGameExit: (code) => {
      console.log('game: exit ' + code);
      if (params.has('dump')) {
        try {
          console.log('dump: ' + Module.FS.readFile(PAGE_DIR + '/dump.json', { encoding: 'utf8' }));
        } catch (e) {
          console.log('dump: none (' + e + ')');
        }
      }
      // The store is closed; its last commit still goes to IndexedDB before the card shows.
      const done = () => { if (document.fullscreenElement) document.exitFullscreen().catch(() => {}); show('thanks'); };
      waitForSave(done);
    },
    onAbort: (what) => {
      $('failed-text').textContent = String(what);
      show('failed');
    },
  };
  function waitForSave(done) {
    const check = () => (saving ? setTimeout(check, 50) : done());
    check();
  }

  // --- the first tap -----------------------------------------------------------------
  // Browsers grant full screen, an orientation lock, sound and (on some phones) motion
  // only from a tap. On a touch screen the first tap also starts them; with a mouse the
  // game starts at once and the first click does the same.
  let tapped = false;
  function needsTap() { return matchMedia('(pointer: coarse)').matches && !params.has('no-tap'); }

  function firstTap() {
    if (tapped) return;
    tapped = true;
    $('tap').classList.add('hidden');
    const el = document.documentElement;
    if (matchMedia('(pointer: coarse)').matches && el.requestFullscreen && !params.has('no-fullscreen')) {
      el.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    }
    askForMotion();
  }

  function resumeSound() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  }

  for (const type of ['pointerdown', 'touchend', 'keydown']) {
    window.addEventListener(type, () => { firstTap(); resumeSound(); }, { capture: true, passive: true });
  }

  // --- motion --------------------------------------------------------------------------
  // accelerationIncludingGravity is in m/s^2 in the device's upright frame, the convention
  // SDL's sensors use; readings are turned so that either landscape way round reads alike.
  let motionOn = false;
  function startMotion() {
    if (motionOn) return;
    motionOn = true;
    window.addEventListener('devicemotion', (e) => {
      const g = e.accelerationIncludingGravity;
      if (!g || g.x === null || !Module._ap_page_motion) return;
      const angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
      const flip = angle === 270 || angle === -90 ? -1 : 1;
      Module._ap_page_motion(flip * g.x, flip * g.y, g.z);
    });
  }

  function askForMotion() {
    if (typeof DeviceMotionEvent === 'undefined') return;
    if (typeof DeviceMotionEvent.requestPermission !== 'function') return startMotion();
    DeviceMotionEvent.requestPermission().then((answer) => {
      if (answer === 'granted') startMotion();
      else note('Tilt steering is off: steer with the on-screen wheel or buttons.');
    }).catch(() => note('Tilt steering is off: steer with the on-screen wheel or buttons.'));
  }
  if (typeof DeviceMotionEvent !== 'undefined' &&
      typeof DeviceMotionEvent.requestPermission !== 'function') startMotion();

  // --- one tab at a time -------------------------------------------------------------
  // Two tabs writing one store would each overwrite the other's copy in IndexedDB. The tab
  // that holds the lock plays; the lock goes when the tab does.
  function withStoreLock(start) {
    if (!navigator.locks) return start();
    navigator.locks.request('airport-parking-store', { ifAvailable: true }, (lock) => {
      if (!lock) {
        console.log('game: open elsewhere');
        show('elsewhere');
        return undefined;
      }
      start();
      return new Promise(() => {}); // held for the life of the tab
    });
  }

  function start() {
    Module.arguments = commandLine();
    const script = document.createElement('script');
    script.src = 'airport-parking.js';
    script.onerror = () => { $('failed-text').textContent = 'The game\'s files did not load.'; show('failed'); };
    document.body.appendChild(script);
  }

  // For tests and for looking into a running game from the console.
  window.game = {
    save: () => ({ commits, saved, saving }),
    probe: (path) => JSON.parse(Module.ccall('ap_probe', 'string', ['string'], [path])),
    file: (path) => {
      try { return Module.FS.readFile(path, { encoding: 'utf8' }); } catch (e) { return null; }
    },
  };

  $('again').addEventListener('click', () => location.reload());

  // --- offline -----------------------------------------------------------------------
  // A build that arrived while the game last ran waits in the service worker; at a start it
  // takes over first and the page starts again on its files, so that a game never runs the
  // files of two builds. Without a waiting build (or without a worker) the game starts at once.
  function takeOverThenStart() {
    const sw = navigator.serviceWorker;
    sw.register('sw.js').catch((e) => console.log('offline: ' + e));
    sw.getRegistration().then((reg) => {
      if (!reg || !reg.waiting || !sw.controller) return withStoreLock(start);
      let reloading = false;
      sw.addEventListener('controllerchange', () => {
        if (reloading) return;
        reloading = true;
        console.log('offline: a new build took over; starting again');
        location.reload();
      });
      // Asked again for a while: on a reload the page that is going away still counts as open
      // for a moment. A worker that stays waiting (another tab plays) leaves this start on
      // the build it has.
      const ask = () => { if (!reloading && reg.waiting) reg.waiting.postMessage('take-over'); };
      ask();
      const asking = setInterval(ask, 300);
      setTimeout(() => {
        clearInterval(asking);
        if (!reloading) { reloading = true; withStoreLock(start); }
      }, 3000);
      return undefined;
    }).catch(() => withStoreLock(start));
  }

  if ('serviceWorker' in navigator && !params.has('no-offline')) takeOverThenStart();
  else withStoreLock(start);
})();
