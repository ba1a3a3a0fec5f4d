// Shared by the browser tests and the benchmark: serves a built web folder on 127.0.0.1 and
// starts the machine's Chromium headless with software WebGL 2, a fresh profile per run.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, readdirSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const root = join(here, '..', '..');

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH');
}

// Resolves with { url, port, stop } once the server prints its address; port 0 picks a free
// one. stop() resolves once the server is gone, so that another can take its port (and with
// it the page's origin, its storage and its service worker).
export function serve(folder, port = 0) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [join(root, 'scripts', 'web-serve.py'), folder, String(port)],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
    const gone = new Promise((done) => child.on('exit', done));
    child.on('error', reject);
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (text) => {
      const m = /serving (http:\/\/\S+:(\d+)\/)/.exec(text);
      if (m) resolve({ url: m[1], port: Number(m[2]), stop: () => { child.kill(); return gone; } });
    });
    child.on('exit', (code) => reject(new Error('server ended: ' + code)));
  });
}

export function newProfile() {
  return mkdtempSync(join(tmpdir(), 'ap-chromium-'));
}

export function dropProfile(dir) {
  rmSync(dir, { recursive: true, force: true });
}

// A persistent context keeps IndexedDB in `profile`, so a later launch on it sees what the
// earlier one saved (a reload, a restarted or a killed browser).
export async function launch(profile, context = {}) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args,
    viewport: { width: 1280, height: 720 }, ...context,
  });
}

export const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625,
                       hasTouch: true, isMobile: true };

// Collects the page's console lines; waitFor(re) resolves with the first line (seen before or
// after the call) that matches.
export function consoleOf(page) {
  const lines = [];
  const waiters = [];
  page.on('console', (msg) => {
    const text = msg.text();
    lines.push(text);
    if (process.env.WEB_TEST_VERBOSE) console.log('  page: ' + text);
    for (const w of waiters.slice()) {
      if (w.re.test(text)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(text); }
    }
  });
  return {
    lines,
    waitFor(re, seconds = 120) {
      const seen = lines.find((l) => re.test(l));
      if (seen) return Promise.resolve(seen);
      return new Promise((resolve, reject) => {
        const w = { re, resolve };
        waiters.push(w);
        setTimeout(() => {
          const i = waiters.indexOf(w);
          if (i >= 0) { waiters.splice(i, 1); reject(new Error(`no console line ${re} within ${seconds} s; last lines:\n` + lines.slice(-15).join('\n'))); }
        }, seconds * 1000);
      });
    },
  };
}

// SIGKILL to the browser that runs on `profile` (no exit path of its own runs), found by its
// profile folder among this machine's processes: only the one this test started has it.
export function killBrowser(profile) {
  let killed = 0;
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    let cmd;
    try { cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0'); } catch { continue; }
    if (cmd.some((a) => a === `--user-data-dir=${profile}`) && !cmd.some((a) => a.startsWith('--type='))) {
      try { process.kill(Number(pid), 'SIGKILL'); killed++; } catch { /* gone already */ }
    }
  }
  if (!killed) throw new Error('no browser process found for ' + profile);
}
