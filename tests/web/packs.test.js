// The browser build's way in as a new player on a phone meets it: what a first visit fetches
// before the start screen answers taps, the packs fetched when a level needs them (and never a
// level drawn before its pictures are there), everything kept for offline play, and the page
// never calling into the game before it has started. Needs a built site; run by tools/web/test.sh.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { Browser, startServer, stop, sleep, openGame, enterLevel, ROOT } = require('./harness');

const SHOTS = process.env.TT_WEB_SHOTS || path.join(ROOT, 'build-web', 'shots');
let server;

before(async () => { server = await startServer(); });
after(() => stop(server && server.child));

// What the page fetched so far: [url below the site, bytes on the wire, start time].
const fetched = (b) => b.eval(`[...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
    .map((e) => [decodeURI(e.name).replace(location.origin + '/', ''), e.transferSize, e.startTime])`);
const themePacks = (names) => names.filter((n) => /^packs\//.test(n) && !/^packs\/(core|UI)\./.test(n));

// Counted as the page itself saw it (Resource Timing's transfer sizes: the bytes as the server
// encoded them, headers included), so the budget follows the compression the server applies.
test('a first visit takes at most 3 MB on the wire until the start screen answers taps', async () => {
  const b = await Browser.launch({ autoplay: false });
  try {
    await openGame(b, server.url);
    const interactive = await b.eval('ttTiming.interactive');
    const early = (await fetched(b)).filter(([, , at]) => at <= interactive);
    const bytes = early.reduce((n, [, size]) => n + size, 0);
    const list = early.map(([u, size]) => `${u} ${size}`).join(', ');
    assert.ok(bytes <= 3e6, `${(bytes / 1e6).toFixed(2)} MB on the wire before the start screen (${list})`);
    assert.ok(early.some(([u, size]) => u === 'twintiles.wasm' && size > 0), `the game's code came from the server (${list})`);
  } finally {
    await b.close();
  }
});

test('a first visit fetches the game\'s code and first pack but no theme pack before the start screen, and no music before the first tap', async () => {
  const b = await Browser.launch({ autoplay: false });
  try {
    await openGame(b, server.url);
    const interactive = await b.eval('ttTiming.interactive');
    const names = (await fetched(b)).filter(([, , at]) => at <= interactive).map(([u]) => u);
    assert.ok(['packs/core.data', 'packs/UI.data', 'twintiles.wasm'].every((n) => names.includes(n)), `the game's code and the packs it starts on came (${names.join(', ')})`);
    assert.deepEqual(themePacks(names), [], 'no theme pack before the start screen');
    // Sound is off until the first tap: no music before it, however long the page waits.
    await sleep(3000);
    const music = (await fetched(b)).filter(([u]) => u.startsWith('music/'));
    assert.deepEqual(music, [], 'no music before the first tap');
    assert.ok(await b.eval("ttMusic.every((m) => FS.stat('/assets/' + m).size === 0)"), 'every clip is still a stand-in');
    const p = await b.probe();
    const start = p.buttons.find((x) => x.name === 'settingBtn');
    await b.tap(start.cx, start.cy);
    await b.waitFor("performance.getEntriesByType('resource').some((e) => decodeURI(e.name).includes('music/'))", 'music after the first tap');
  } finally {
    await b.close();
  }
});

// The theme pack is held back at the server; the start button then leads to the loading screen,
// whose bar follows the pack's bytes, and the level comes only once the pack is in.
test('a level waits behind the loading screen until its theme pack is in, and never shows without its pictures', async () => {
  const b = await Browser.launch();
  try {
    const { Fetch, Network } = b.client;
    await Network.setBypassServiceWorker({ bypass: true });
    const held = [];
    Fetch.requestPaused((e) => held.push(e.requestId));
    await Fetch.enable({ patterns: [{ urlPattern: '*/packs/Animal.data', requestStage: 'Request' }] });
    await openGame(b, server.url);
    const start = await b.waitFor(`(() => { const p = JSON.parse(UTF8ToString(Module._tt_web_pickables()));
        return p.buttons.find((x) => x.name === 'startGameBtn'); })()`, 'the start button');
    const scale = (await b.probe()).scale;
    await b.tap(start.x * scale, start.y * scale);
    await b.waitFor(`JSON.parse(UTF8ToString(Module._tt_web_pickables())).scene === 0`, 'the loading screen');
    await sleep(1500);
    const waiting = await b.probe();
    assert.equal(waiting.scene, 0, 'still on the loading screen while the pack is held');
    assert.ok(waiting.says('正在加载'), `the loading screen says it is loading (${waiting.texts.join(' ')})`);
    assert.ok(held.length >= 1, 'the theme pack was asked for');
    assert.ok(!(await b.eval('ttTiming.scenes')).some((s) => s.scene === 2), 'the level never showed');
    await b.screenshot(path.join(SHOTS, 'level-pack-wait.png'));

    await Fetch.disable();  // lets the held requests go on
    const { board } = await enterLevel(b);
    assert.ok(board.tiles.length > 0, 'the level came with its tiles');
    const missing = b.logs.filter((l) => /missing sprite|no sprite|resource missing|cannot load/.test(l));
    assert.deepEqual(missing, [], 'every picture of the level was there');
  } finally {
    await b.close();
  }
});

// On a phone's line the start screen's pictures would slow the game's code, and so the first frame,
// by most of their own download: they come once the code and the first pack are in.
test('the start screen\'s pictures are fetched only once the game\'s code and first pack are in', async () => {
  const b = await Browser.launch({ autoplay: false });
  try {
    await b.client.Network.emulateNetworkConditions({ offline: false, latency: 20,
      downloadThroughput: 16e6 / 8, uploadThroughput: 4e6 / 8 });
    await openGame(b, server.url);
    const ends = await b.eval(`Object.fromEntries(performance.getEntriesByType('resource')
        .map((e) => [e.name.replace(location.origin + '/', ''), [e.startTime, e.responseEnd]]))`);
    const [ui, code, core] = ['packs/UI.data', 'twintiles.wasm', 'packs/core.data'].map((n) => ends[n]);
    assert.ok(ui && code && core, `all three came (${Object.keys(ends).join(', ')})`);
    // The page asks once it has read the last bytes; the browser stamps a body's end a moment
    // later, so a request made at once can be stamped a fraction of a millisecond before it.
    const slack = 5;
    assert.ok(ui[0] >= code[1] - slack && ui[0] >= core[1] - slack,
      `the pictures were asked for at ${ui[0].toFixed(0)} ms, the code was in at ${code[1].toFixed(0)} ms and the first pack at ${core[1].toFixed(0)} ms`);
  } finally {
    await b.close();
  }
});

// The start screen's pictures come while the loading screen shows: held back at the server, the
// loading screen stays, says so, and the start screen comes only once they are in, whole.
test('the start screen waits behind the loading screen until its pictures are in', async () => {
  const b = await Browser.launch();
  try {
    const { Fetch } = b.client;
    const held = [];
    Fetch.requestPaused((e) => held.push(e.requestId));
    await Fetch.enable({ patterns: [{ urlPattern: '*/packs/UI.data', requestStage: 'Request' }] });
    await b.navigate(server.url);
    await b.waitFor('window.ttTiming && ttTiming.firstFrame !== null', 'the loading screen');
    await sleep(2500);  // well past the loading screen's own moment
    const waiting = await b.probe();
    assert.equal(waiting.scene, 0, 'still on the loading screen while the pictures are held');
    assert.ok(waiting.says('正在加载'), `the loading screen says it is loading (${waiting.texts.join(' ')})`);
    assert.ok(held.length >= 1, 'the start screen\'s pack was asked for');
    assert.equal(await b.eval('ttTiming.interactive'), null, 'the start screen never showed');

    await Fetch.disable();
    await b.waitFor('ttTiming.interactive !== null', 'the start screen');
    const p = await b.probe();
    assert.ok(p.buttons.some((x) => x.name === 'startGameBtn'), 'the start screen answers taps');
    // The sound effects come in the same pack: the start screen is the first to load them.
    const missing = b.logs.filter((l) => /missing (sprite|sound clip)|no sprite|resource missing|cannot load/.test(l));
    assert.deepEqual(missing, [], 'every picture and sound of the start screen was there');
  } finally {
    await b.close();
  }
});

test('left open, the first visit keeps every pack and clip, and offline every theme\'s pack is served', async () => {
  const own = await startServer();
  const b = await Browser.launch();
  try {
    await openGame(b, own.url);
    const p = await b.probe();
    const start = p.buttons.find((x) => x.name === 'startGameBtn');
    await b.tap(start.cx, start.cy);  // the first tap lets the music come too
    await b.waitFor('navigator.serviceWorker.controller !== null && ttTiming.prefetched !== undefined', 'the background fetches to end', 60000);
    const themes = themePacks((await fetched(b)).map(([u]) => u));
    assert.ok(themes.length >= 10, `every theme's pack was fetched (${themes.join(', ')})`);
    stop(own.child);
    await sleep(300);
    await openGame(b, own.url);
    const all = await b.eval(`Promise.all([...Object.values(ttPacks.packs).map((p) => p.url), ...ttMusic.map((m) => encodeURI('music/' + m))]
        .map((u) => fetch(u).then((r) => r.ok ? r.arrayBuffer().then((d) => [u, d.byteLength]) : [u, -r.status], () => [u, -1])))`);
    const sizes = await b.eval('Object.fromEntries(Object.values(ttPacks.packs).map((p) => [p.url, p.size]))');
    const broken = all.filter(([u, n]) => n <= 0 || (sizes[u] !== undefined && n !== sizes[u]));
    assert.deepEqual(broken, [], 'every pack and clip is served whole with the server gone');
  } finally {
    await b.close();
    stop(own.child);
  }
});

// Resizes (a phone turning, its address bar coming back) while the page loads: the page once
// passed them on to a game that had not started, and said the load had failed.
test('resizes while the page loads neither fail the load nor reach the game before it starts', async () => {
  const b = await Browser.launch();
  try {
    await b.client.Page.addScriptToEvaluateOnNewDocument({ source: `
      window.ttResizes = 0;
      const t = setInterval(() => {
        dispatchEvent(new Event('resize'));
        window.ttResizes++;
        if (window.ttTiming && ttTiming.interactive !== null) clearInterval(t);
      }, 5);` });
    await openGame(b, server.url);
    assert.ok(await b.eval('ttResizes') > 10, 'the page was resized while loading');
    assert.equal(await b.eval("document.getElementById('note').textContent"), '正在加载…', 'the page still says it is loading');
    const thrown = b.logs.filter((l) => l.startsWith('exception'));
    assert.deepEqual(thrown, [], 'nothing threw');
  } finally {
    await b.close();
  }
});

// Quitting goes back past the game's own history entries; a reload once added a second pair of
// them, and quitting then stopped on the first.
test('after a reload, quitting still goes back to the page before the game', async () => {
  const b = await Browser.launch();
  try {
    await b.navigate('about:blank');
    await sleep(300);
    await openGame(b, server.url);
    await b.eval('window.ttBeforeReload = true');
    await b.client.Page.reload();
    await b.waitFor('!window.ttBeforeReload && window.ttTiming && ttTiming.interactive !== null', 'the reloaded start screen');
    await b.eval('history.back(), 1');  // the back gesture: the start screen asks
    const ok = await b.waitFor(`(() => { const p = JSON.parse(UTF8ToString(Module._tt_web_pickables()));
        return p.buttons.find((x) => x.name === 'okBtn'); })()`, 'the quit dialog');
    await sleep(600);  // the dialog opening
    const scale = (await b.probe()).scale;
    await b.tap(ok.x * scale, ok.y * scale);
    await b.waitFor('location.href === "about:blank"', 'the page before the game', 5000);
  } finally {
    await b.close();
  }
});
