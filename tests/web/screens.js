// Screenshots of every browser screen as a phone shows it (not a test: it writes pictures to look
// at). Headless Chromium at 390x844 CSS px, DPR 3, touch: the start screen and its panels (level
// chooser, modes, themes, settings, quit), the help panel, a level of each theme, pause, the win,
// loss and theme-unlock panels. Saves are laid into the page's IndexedDB before the game starts.
// Needs a site built with the tests' probe (TT_WEB_PROBE=1 tools/web/build.sh).   Usage: node tests/web/screens.js OUTDIR
'use strict';
// The site that tools/web/build.sh writes, unless told otherwise (the tests' own is another).
process.env.TT_WEB_SITE = process.env.TT_WEB_SITE || require('node:path').join(__dirname, '..', '..', 'build-web', 'site');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { requireProbe, Browser, startServer, stop, sleep, openGame, enterLevel, winLevel, PHONE } = require('./harness');

requireProbe();

const out = process.argv[2];
if (!out) throw new Error('usage: node tests/web/screens.js OUTDIR');
fs.mkdirSync(out, { recursive: true });
const THEMES = ['Animal', 'National_Flag', 'Fruit', 'Sweetmeats', 'Cosmetics', 'Movement', 'Outer_Space',
  'Toy', 'Motorbike', 'Billiards'];
// The first level that reaches each theme (the level table's unlock levels).
const UNLOCKED_AT = [1, 6, 12, 18, 24, 30, 36, 42, 48, 54];

// A preference store as the game writes it, holding `values` (integers, floats as [x, 'f'], texts).
function store(values) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tt-screens-'));
  const file = path.join(dir, 'prefs.sqlite');
  const rows = Object.entries(values).map(([k, v]) => Array.isArray(v) ? [k, 1, v[0]] : [k, typeof v === 'string' ? 2 : 0, v]);
  execFileSync('python3', ['-c', `
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                 "PRAGMA application_id = 1417106537; PRAGMA user_version = 1;")
db.executemany("INSERT INTO prefs VALUES(?, ?, ?)", json.loads(sys.argv[2]))
db.commit()
db.close()`, file, JSON.stringify(rows)]);
  const bytes = fs.readFileSync(file);
  fs.rmSync(dir, { recursive: true, force: true });
  return bytes;
}

// Progress up to level `passed` with every record set, themes reached unlocked, `theme` in use.
function progress(passed, theme, current = passed + 1) {
  const v = { currentLevel: current, PassLevel: passed, currentGoldCoinsStr: 35 * passed, currentTheme: theme };
  for (let l = 1; l <= passed; l++) {
    Object.assign(v, { [`${l}MaxCombo`]: 2 + (l % 5), [`${l}MaxTime`]: [12.5 + l, 'f'], [`${l}maxStars`]: 1 + (l % 3), [`${l}currentStar`]: 1 + (l % 3) });
  }
  THEMES.forEach((t, i) => { if (UNLOCKED_AT[i] <= current) v[t] = 1; });
  return v;
}

// Opens the game on a fresh profile whose saves hold `values` (none: a first visit).
async function open(server, values) {
  const b = await Browser.launch();
  await b.client.Emulation.setDeviceMetricsOverride({ ...PHONE, deviceScaleFactor: 3 });
  if (values) {
    await b.navigate(server.url + 'no-such-page');
    await sleep(300);
    const bytes = [...store(values)];
    await b.eval(`new Promise((resolve, reject) => {
      const dir = '/home/web_user/.local/share/twintiles';
      const req = indexedDB.open(dir, 21);
      req.onupgradeneeded = () => req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      req.onerror = () => reject(req.error);
      req.onsuccess = () => {
        const tx = req.result.transaction(['FILE_DATA'], 'readwrite');
        tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33206, contents: new Uint8Array(${JSON.stringify(bytes)}) }, dir + '/prefs.sqlite');
        tx.oncomplete = () => { req.result.close(); resolve(true); };
        tx.onerror = () => reject(tx.error);
      };
    })`);
  }
  await openGame(b, server.url);
  await sleep(1500);
  return b;
}

const CLOSE = /^[cC]loseBtn$/;

async function button(b, name, index = 0) {
  for (let tries = 0; tries < 40; tries++) {
    const p = await b.probe();
    const found = p && p.buttons.filter((x) => (name instanceof RegExp ? name.test(x.name) : x.name === name))[index];
    if (found) {
      await b.tap(found.cx, found.cy);
      await sleep(1200);  // the panel's opening movement
      return;
    }
    await sleep(250);
  }
  const p = await b.probe();
  throw new Error(`no button ${name} (${p && p.buttons.map((x) => x.name).join(' ')})`);
}

async function back(b) {
  await b.eval('Module._tt_web_back(), true');
  await sleep(1200);
}

const shot = async (b, name) => {
  await b.screenshot(path.join(out, name + '.png'));
  const p = await b.probe();
  console.log('wrote', name, p ? `(scene ${p.scene}: ${p.buttons.map((x) => x.name).join(' ')})` : '');
};

(async () => {
  const server = await startServer();
  const only = process.env.TT_SCREENS ? process.env.TT_SCREENS.split(',') : null;
  const want = (name) => !only || only.includes(name);
  try {
    if (want('first')) {
      const b = await open(server);
      await shot(b, 'start-first-visit');
      // The start screen's buttons keep their scene's names: the middle one (模式) is settingBtn,
      // the right one (设置) homeBtn.
      await button(b, 'homeBtn');
      await shot(b, 'settings');
      await button(b, CLOSE);
      await back(b);
      await shot(b, 'quit');
      await button(b, CLOSE);  // 再玩一会
      await button(b, 'startGameBtn');
      await sleep(1500);
      await shot(b, 'help');
      await enterLevel(b);
      await button(b, 'pauseBtn');
      await shot(b, 'pause');
      await b.close();
    }
    if (want('win')) {
      const b = await open(server);
      await enterLevel(b);
      await winLevel(b);
      await sleep(3500);  // the stars fly in
      await shot(b, 'win');
      await b.close();
    }
    if (want('loss')) {
      const b = await open(server);
      const { board } = await enterLevel(b);
      // The clock runs from the first tile picked.
      await b.tap(board.tiles[0].cx, board.tiles[0].cy);
      await b.waitFor(`(() => { const p = UTF8ToString(Module._tt_web_pickables()); return /okBtn|againBtn|challengeBtn/.test(p); })()`, 'the loss panel', 60000);
      await sleep(2000);
      await shot(b, 'loss');
      await b.close();
    }
    if (want('unlock')) {
      const b = await open(server, progress(4, 'Animal'));
      await enterLevel(b);
      await winLevel(b);
      await sleep(3500);
      // The next level names a theme still locked: going on shows it unlocked.
      await button(b, 'nextBtn');
      await sleep(1500);
      await shot(b, 'unlock');
      await b.close();
    }
    if (want('panels')) {
      const b = await open(server, progress(40, 'Fruit'));
      await shot(b, 'start-progress');
      await button(b, 'levelBtn');
      await shot(b, 'level-chooser');
      await button(b, CLOSE);
      await button(b, 'settingBtn');
      await shot(b, 'modes');
      await button(b, CLOSE);
      await button(b, 'themeBtn', 1);
      await shot(b, 'themes');
      await b.close();
    }
    for (const [i, theme] of THEMES.entries()) {
      if (!want('themes') && !want(theme)) continue;
      const b = await open(server, progress(59, theme, UNLOCKED_AT[i] + 2));
      await enterLevel(b);
      await sleep(1000);
      await shot(b, `level-${theme}`);
      await b.close();
    }
  } finally {
    stop(server.child);
  }
})().catch((e) => { console.error(e); process.exit(1); });
