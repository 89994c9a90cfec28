// Drives the browser build in headless Chromium through the DevTools protocol: a server on
// 127.0.0.1, a phone-sized page with touch, taps, screenshots decoded to pixels, and the page's
// probe of what can be tapped. Shared by the browser test and the performance figures.
'use strict';
const CDP = require('chrome-remote-interface');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const ROOT = path.resolve(__dirname, '..', '..');
const SITE = process.env.TT_WEB_SITE || path.join(ROOT, 'build-web', 'test-site');
// A phone in portrait: CSS pixels and the device's pixel ratio.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, mobile: true };

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Starts a process and resolves with it and the first match of `pattern` in its output.
function startProcess(cmd, args, pattern, what) {
  return new Promise((resolve, reject) => {
    const child = spawn(cmd, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`${what} did not start: ${seen.slice(-500)}`)), 30000);
    const onData = (d) => {
      seen += d;
      const m = pattern.exec(seen);
      if (m) { clearTimeout(timer); resolve({ child, match: m }); }
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`${what} exited (${code}): ${seen.slice(-500)}`)); });
  });
}

async function startServer(port = 0) {
  const { child, match } = await startProcess('python3',
    [path.join(ROOT, 'tools', 'web', 'serve.py'), SITE, String(port)],
    /http:\/\/127\.0\.0\.1:(\d+)\//, 'the server');
  return { child, url: match[0], port: +match[1] };
}

function stop(child) {
  if (child && child.exitCode === null) {
    child.removeAllListeners('exit');
    child.kill('SIGTERM');
  }
}

class Browser {
  // `autoplay: false` keeps the browser's rule that sound waits for the first tap.
  static async launch({ autoplay = true } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tt-chromium-'));
    const { child, match } = await startProcess('chromium', ['--headless', '--no-sandbox',
      '--disable-gpu', '--enable-unsafe-swiftshader', '--no-first-run', '--mute-audio',
      ...(autoplay ? ['--autoplay-policy=no-user-gesture-required'] : []), '--remote-debugging-port=0',
      `--user-data-dir=${profile}`, '--window-size=390,844', 'about:blank'],
    /DevTools listening on ws:\/\/127\.0\.0\.1:(\d+)\//, 'chromium');
    const b = new Browser();
    b.child = child;
    b.profile = profile;
    b.port = +match[1];
    await b.attach(await CDP({ port: b.port }));
    return b;
  }

  // Logs, a phone's screen and touch on the page behind `client`.
  async attach(client) {
    this.client = client;
    this.logs = [];
    const { Page, Runtime, Emulation, Network } = client;
    await Promise.all([Page.enable(), Runtime.enable(), Network.enable()]);
    Runtime.consoleAPICalled((e) => this.logs.push(e.args.map((a) => a.value ?? a.description).join(' ')));
    Runtime.exceptionThrown((e) => this.logs.push('exception: ' + JSON.stringify(e.exceptionDetails).slice(0, 400)));
    await Emulation.setDeviceMetricsOverride(PHONE);
    await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
  }

  // Another tab of the same browser (same profile and storage), driven like this one.
  async openTab() {
    const target = await CDP.New({ port: this.port, url: 'about:blank' });
    const tab = Object.create(Browser.prototype);
    tab.port = this.port;
    tab.targetId = target.id;
    await tab.attach(await CDP({ port: this.port, target: target.id }));
    return tab;
  }

  // Shows this tab: a tab in the background gets no display frames, so its game stands still.
  async front() {
    await this.client.Page.bringToFront();
  }

  // Kills the tab's page as a phone does a tab in the background: no pagehide, no unload.
  async crash() {
    this.client.Page.crash().catch(() => {});
    await sleep(500);
    try { await this.client.close(); } catch (e) { /* already gone */ }
    if (this.targetId) await CDP.Close({ port: this.port, id: this.targetId }).catch(() => {});
  }

  async close() {
    try { await this.client.close(); } catch (e) { /* already gone */ }
    stop(this.child);
    const exited = this.child.exitCode !== null ? Promise.resolve()
      : new Promise((r) => this.child.once('exit', r));
    await Promise.race([exited, sleep(5000)]);
    // Its helper processes may go on writing the profile after it exits (a service worker's
    // cache still being filled): what cannot be removed yet stays in the temporary folder.
    try {
      fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    } catch (e) {
      if (e.code !== 'ENOTEMPTY' && e.code !== 'EBUSY') throw e;
    }
  }

  async eval(expression) {
    const r = await this.client.Runtime.evaluate({ expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${JSON.stringify(r.exceptionDetails).slice(0, 300)}`);
    return r.result.value;
  }

  async navigate(url) {
    await this.client.Page.navigate({ url });
  }

  // Waits until `expression` is truthy in the page; returns its value.
  async waitFor(expression, what, timeoutMs = 20000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      let v;
      try { v = await this.eval(expression); } catch (e) { v = undefined; }
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; page log:\n${this.logs.slice(-15).join('\n')}`);
      await sleep(50);
    }
  }

  // The page's probe: tappable objects and buttons, in CSS pixels.
  async probe() {
    const json = await this.eval('window.Module && Module._tt_web_pickables ? UTF8ToString(Module._tt_web_pickables()) : null');
    if (!json) return null;
    const p = JSON.parse(json);
    const cssWidth = await this.eval('document.getElementById("canvas").clientWidth');
    const scale = cssWidth / p.width;
    for (const o of [...p.objects, ...p.buttons]) { o.cx = o.x * scale; o.cy = o.y * scale; }
    p.says = (words) => p.texts.some((t) => t.includes(words));
    p.scale = scale;
    return p;
  }

  async prefInt(key, def) {
    return this.eval(`Module.ccall('tt_web_pref_int', 'number', ['string', 'number'], [${JSON.stringify(key)}, ${def}])`);
  }

  async tap(x, y) {
    const { Input } = this.client;
    const point = { x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 };
    await Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: [point] });
    await sleep(60);
    await Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
  }

  async screenshot(file) {
    const { data } = await this.client.Page.captureScreenshot({ format: 'png' });
    const png = Buffer.from(data, 'base64');
    if (file) fs.writeFileSync(file, png);
    return decodePng(png);
  }
}

// Decodes an 8-bit RGB or RGBA, non-interlaced PNG (what Chromium's screenshots are).
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('ascii', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unsupported PNG');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error('unsupported PNG colour type ' + body[9]);
    } else if (type === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? px[y * stride + i - channels] : 0;
      const b = y > 0 ? px[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? px[(y - 1) * stride + i - channels] : 0;
      let v = src[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[y * stride + i] = v & 255;
    }
  }
  return { width, height, channels, px,
    at(x, y) { const i = (y * width + x) * channels; return [px[i], px[i + 1], px[i + 2]]; } };
}

// Share of near-white pixels in the square of side `side` around (cx, cy), in image pixels.
function whiteShare(img, cx, cy, side) {
  let white = 0, all = 0;
  for (let y = Math.round(cy - side / 2); y < cy + side / 2; y++)
    for (let x = Math.round(cx - side / 2); x < cx + side / 2; x++) {
      if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
      const [r, g, b] = img.at(x, y);
      all++;
      if (r > 245 && g > 245 && b > 245) white++;
    }
  return all ? white / all : 0;
}

// The board's tiles from the probe: objects whose sprites include a theme picture, placed on the
// grid their centres form. Rows and columns count from 1; the ring around them is empty.
function boardOf(probe) {
  const tiles = probe.objects.filter((o) => o.sprites.length >= 2);
  if (tiles.length === 0) return { tiles, grid: null };
  const xs = [...new Set(tiles.map((t) => Math.round(t.x)))].sort((a, b) => a - b);
  const ys = [...new Set(tiles.map((t) => Math.round(t.y)))].sort((a, b) => a - b);
  const step = (vals) => {
    let s = Infinity;
    for (let i = 1; i < vals.length; i++) if (vals[i] - vals[i - 1] > 2) s = Math.min(s, vals[i] - vals[i - 1]);
    return s === Infinity ? 1 : s;
  };
  const dx = step(xs), dy = step(ys);
  for (const t of tiles) {
    t.col = Math.round((t.x - xs[0]) / dx) + 1;
    t.row = Math.round((t.y - ys[0]) / dy) + 1;
    t.picture = t.sprites.join('|');
  }
  const cols = Math.max(...tiles.map((t) => t.col)) + 2;
  const rows = Math.max(...tiles.map((t) => t.row)) + 2;
  const grid = Array.from({ length: rows }, () => new Array(cols).fill(null));
  for (const t of tiles) grid[t.row][t.col] = t;
  return { tiles, grid, rows, cols, dx, dy };
}

// Fewest turns of a path of straight segments through empty cells from a to b (breadth-first
// over cells and headings), an oracle independent of the game's own link rules.
function turnsBetween(board, a, b) {
  const { grid, rows, cols } = board;
  const dirs = [[1, 0], [-1, 0], [0, 1], [0, -1]];
  const best = new Map();
  let queue = dirs.map((d, k) => ({ r: a.row, c: a.col, k, turns: 0 }));
  while (queue.length) {
    const next = [];
    for (const s of queue) {
      const [dc, dr] = dirs[s.k];
      const r = s.r + dr, c = s.c + dc;
      if (r < 0 || c < 0 || r >= rows || c >= cols) continue;
      if (r === b.row && c === b.col) return s.turns;
      if (grid[r][c]) continue;
      for (let k = 0; k < 4; k++) {
        const turns = s.turns + (k === s.k ? 0 : 1);
        const key = `${r},${c},${k}`;
        if (turns > 2 || (best.has(key) && best.get(key) <= turns)) continue;
        best.set(key, turns);
        (k === s.k ? queue : next).push({ r, c, k, turns });
      }
    }
    queue = next;
  }
  return Infinity;
}

function linkablePair(board) {
  const { tiles } = board;
  for (let i = 0; i < tiles.length; i++)
    for (let j = i + 1; j < tiles.length; j++)
      if (tiles[i].picture === tiles[j].picture && turnsBetween(board, tiles[i], tiles[j]) <= 2)
        return [tiles[i], tiles[j]];
  return null;
}

// Opens the game and waits for its first frame that answers taps.
async function openGame(b, url) {
  await b.navigate(url);
  await b.waitFor('window.ttTiming && ttTiming.interactive !== null', 'the first interactive frame');
}

// From the start screen (if there is one) into a level with tiles on its board, at rest.
async function enterLevel(b) {
  for (let tries = 0; tries < 200; tries++) {
    const p = await b.probe();
    if (p && p.scene === 1) {
      const start = p.buttons.find((x) => x.name === 'startGameBtn');
      if (start) await b.tap(start.cx, start.cy);
      await sleep(500);
      continue;
    }
    // A first game opens on the help panel; close it as a player does.
    const close = p && p.scene === 2 && p.buttons.find((x) => x.name === 'closeBtn');
    if (close) {
      await b.tap(close.cx, close.cy);
      await sleep(500);
      continue;
    }
    if (p && p.scene === 2 && boardOf(p).tiles.length > 0) return settled(b);
    await sleep(100);
  }
  throw new Error('no level with tiles came up');
}

// The board once its tiles stay where they are for a moment (reshuffles and slides move them).
async function settled(b) {
  let last = '';
  for (let tries = 0; tries < 100; tries++) {
    const p = await b.probe();
    const key = JSON.stringify(p.objects.map((o) => [o.id, Math.round(o.x), Math.round(o.y)]));
    if (key === last) return { probe: p, board: boardOf(p) };
    last = key;
    await sleep(250);
  }
  throw new Error('the board never came to rest');
}

// Taps linkable pairs until the board is empty.
async function winLevel(b) {
  for (let pairs = 0; pairs < 60; pairs++) {
    const p = await b.probe();
    if (p.scene !== 2 || boardOf(p).tiles.length === 0) return;
    const { board } = await settled(b);
    if (board.tiles.length === 0) return;
    const pair = linkablePair(board);
    if (!pair) throw new Error('no linkable pair is left (the game reshuffles dead ends)');
    await b.tap(pair[0].cx, pair[0].cy);
    await sleep(200);
    await b.tap(pair[1].cx, pair[1].cy);
    await sleep(700);
  }
  throw new Error('the board was never cleared');
}

// The scripts that tap through the game read the probe, which only a site built for tests has.
function requireProbe() {
  const code = fs.readFileSync(path.join(SITE, 'twintiles.js'), 'latin1');
  if (!code.includes('_tt_web_pickables'))
    throw new Error(`${SITE} has no test probe: build it with TT_WEB_PROBE=1 tools/web/build.sh`);
}

module.exports = { requireProbe, openGame, enterLevel, settled, winLevel, Browser, startServer, stop, sleep, whiteShare, decodePng, boardOf, linkablePair, SITE, ROOT, PHONE };
