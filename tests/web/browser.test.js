// The browser build in headless Chromium: first frame, a pair tapped off the board, progress kept
// across a reload, a broken store moved aside, and the game served offline by its service worker.
// Needs a built site (tools/web/build.sh); run by tools/web/test.sh.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { Browser, startServer, stop, sleep, whiteShare, boardOf, linkablePair, openGame, enterLevel, settled, winLevel, ROOT, PHONE } = require('./harness');

const SHOTS = process.env.TT_WEB_SHOTS || path.join(ROOT, 'build-web', 'shots');
const SAVES = '/home/web_user/.local/share/twintiles';
let server, browser;

before(async () => {
  fs.mkdirSync(SHOTS, { recursive: true });
  server = await startServer();
  browser = await Browser.launch();
});

after(async () => {
  if (browser) await browser.close();
  stop(server && server.child);
});

test('the page loads and draws the game at the phone\'s pixel ratio', async () => {
  await openGame(browser, server.url);
  const t = await browser.eval('ttTiming');
  const size = await browser.eval('[canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight, devicePixelRatio]');
  assert.deepEqual(size, [780, 1688, 390, 844, 2], 'canvas backing store at the device pixel ratio, filling the screen');
  const scroll = await browser.eval('[document.scrollingElement.scrollHeight <= innerHeight, getComputedStyle(canvas).touchAction]');
  assert.deepEqual(scroll, [true, 'none'], 'no page scroll and no browser touch gestures on the canvas');
  console.log(`# first frame ${t.firstFrame.toFixed(0)} ms, first interactive frame ${t.interactive.toFixed(0)} ms after navigation`);
});

test('tapping two matching tiles takes them off the board', async () => {
  const { probe, board } = await enterLevel(browser);
  const pair = linkablePair(board);
  assert.ok(pair, 'the board has a linkable pair');
  const before = await browser.screenshot(path.join(SHOTS, 'level.png'));
  // The square inside a tile's white face, in screenshot pixels (the picture covers its middle).
  const side = Math.min(board.dx, board.dy) * probe.scale * PHONE.deviceScaleFactor * 0.9;
  const shot = (t) => [t.cx * PHONE.deviceScaleFactor, t.cy * PHONE.deviceScaleFactor];
  for (const t of pair) assert.ok(whiteShare(before, ...shot(t), side) > 0.1, 'a tile face is drawn where the probe says');

  await browser.tap(pair[0].cx, pair[0].cy);
  await sleep(250);
  await browser.tap(pair[1].cx, pair[1].cy);
  await browser.waitFor(`(() => { const p = JSON.parse(UTF8ToString(Module._tt_web_pickables()));
      return !p.objects.some((o) => o.id === ${pair[0].id} || o.id === ${pair[1].id}); })()`, 'the pair to go');
  // Mode-1 levels reshuffle the other tiles now, perhaps onto the pair's cells: look where none
  // came to rest.
  const rest = await settled(browser);
  assert.equal(rest.board.tiles.length, board.tiles.length - 2, 'two tiles fewer on the board');
  const afterShot = await browser.screenshot(path.join(SHOTS, 'level-pair-gone.png'));
  const free = pair.filter((t) => !rest.board.tiles.some((o) =>
    Math.abs(o.cx - t.cx) < board.dx * probe.scale / 2 && Math.abs(o.cy - t.cy) < board.dy * probe.scale / 2));
  for (const t of free) {
    assert.ok(whiteShare(afterShot, ...shot(t), side) < 0.02, 'the board shows where the tile was');
  }
});

test('music is fetched when it is first played, not with the page', async () => {
  await browser.waitFor("ttMusic.some((m) => FS.stat('/assets/' + m).size > 0)", 'the music to arrive');
  const all = await browser.eval("ttMusic.map((m) => [m, FS.stat('/assets/' + m).size])");
  const fetched = all.filter(([, size]) => size > 0).map(([m]) => m);
  // The start screen's piece and the level's theme piece, not the other themes'.
  assert.ok(all.length >= 10 && fetched.length <= 2, `only pieces that played were fetched (${fetched.join(', ')})`);
  const requests = await browser.eval(`performance.getEntriesByType('resource')
      .filter((e) => decodeURI(e.name).endsWith('.ogg')).map((e) => e.startTime)`);
  const firstFrame = await browser.eval('ttTiming.firstFrame');
  assert.ok(requests.length >= 1 && requests.every((t) => t >= firstFrame), 'no music was fetched before the first frame');
  const packaged = await browser.eval("Object.values(ttPacks.packs).flatMap((p) => p.files.map((f) => f[0]))");
  assert.ok(packaged.length > 0 && !packaged.some((f) => f.endsWith('.ogg')), 'no music in the packs');
  await sleep(300);
  const trouble = browser.logs.filter((l) => /cannot (open|decode|play)|no sound/.test(l));
  assert.deepEqual(trouble, [], 'the fetched pieces open and play');
});

test('a won level is still stored after a reload', async () => {
  const level = await browser.prefInt('currentLevel', 1);
  await winLevel(browser);
  await browser.waitFor(`Module.ccall('tt_web_pref_int', 'number', ['string', 'number'], ['PassLevel', 0]) >= ${level}`, 'the level to count as passed');
  await sleep(300);
  await browser.screenshot(path.join(SHOTS, 'level-won.png'));
  const synced = await browser.waitFor('ttTiming.lastSync', 'the saves to reach IndexedDB');
  assert.ok(synced > 0, 'saves copied to IndexedDB without an error');
  // Copied from a checkpointed file: the journal would otherwise grow to megabytes over a session
  // and be copied whole after every commit.
  const journal = await browser.eval(`(() => { try { return FS.stat('${SAVES}/prefs.sqlite-wal').size; } catch (e) { return 0; } })()`);
  assert.equal(journal, 0, 'the journal is empty when the copy is taken');

  await openGame(browser, server.url);
  assert.ok(await browser.prefInt('PassLevel', 0) >= level, 'the passed level survived the reload');
  // The reloaded page takes over the saves from the page it replaced.
  await sleep(1000);
  assert.ok(!(await browser.probe()).says('无法保存游戏进度'), 'the reloaded page saves');
  assert.equal(await browser.prefInt('currentLevel', 1), level + 1, 'the next level is the current one');
});

test('a broken store is moved aside and a fresh one starts', async () => {
  await browser.eval(`new Promise((done) => {
      FS.writeFile('${SAVES}/prefs.sqlite', 'this is not a database');
      for (const f of ['prefs.sqlite-wal', 'prefs.sqlite-shm']) try { FS.unlink('${SAVES}/' + f); } catch (e) {}
      Module.ttSyncSaves(done);
    })`);
  await openGame(browser, server.url);
  const files = await browser.eval(`FS.readdir('${SAVES}')`);
  const aside = files.filter((f) => f.startsWith('prefs.sqlite.corrupt-') && !/-(wal|shm)$/.test(f));
  assert.equal(aside.length, 1, `one file moved aside (${files.join(', ')})`);
  const bytes = await browser.eval(`new TextDecoder().decode(FS.readFile('${SAVES}/${aside[0]}'))`);
  assert.equal(bytes, 'this is not a database', 'the moved file is kept byte for byte');
  assert.equal(await browser.prefInt('PassLevel', 0), 0, 'the fresh store starts empty');
  assert.ok(browser.logs.some((l) => l.includes('偏好存储已损坏')), 'the move was logged');
});

test('with the network cut off the service worker serves the game', async () => {
  await browser.waitFor('navigator.serviceWorker.controller !== null', 'the service worker to control the page');
  await browser.eval('navigator.serviceWorker.ready.then(() => true)');
  stop(server.child);
  await sleep(300);
  const offline = await fetch(server.url).then(() => false, () => true);
  assert.ok(offline, 'the server is gone');
  await openGame(browser, server.url);
  await enterLevel(browser);
  await browser.screenshot(path.join(SHOTS, 'offline-level.png'));
});
