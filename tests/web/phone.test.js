// The browser build as a phone uses it, beyond plain taps: the page sent to the background in
// the middle of a level, a screen of three device pixels to the CSS pixel, the phone turned
// sideways, a notch, and quitting. Needs a built site; run by tools/web/test.sh.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { Browser, startServer, stop, sleep, openGame, enterLevel, settled, linkablePair, PHONE } = require('./harness');

let server, browser;

before(async () => {
  server = await startServer();
  browser = await Browser.launch();
});

after(async () => {
  if (browser) await browser.close();
  stop(server && server.child);
});

const secondsLeft = (p) => p.texts.map((t) => /^(\d+)秒$/.exec(t)).find(Boolean)?.[1];

test('a level left for another app pauses and falls silent, and its clock stands still meanwhile', async () => {
  await openGame(browser, server.url);
  const { board } = await enterLevel(browser);
  const pair = linkablePair(board);
  await browser.tap(pair[0].cx, pair[0].cy);  // the first tap starts the clock
  await sleep(200);
  await browser.tap(pair[1].cx, pair[1].cy);
  await settled(browser);
  const before = secondsLeft(await browser.probe());
  assert.ok(before, 'the clock shows the seconds left');

  const sound = 'Module.SDL2.audioContext.state';
  assert.equal(await browser.eval(sound), 'running', 'the sound plays');
  const other = await browser.openTab();
  await other.front();
  await sleep(4000);
  assert.equal(await browser.eval(sound), 'suspended', 'no sound from the page in the background');
  await browser.front();
  await sleep(1000);
  assert.equal(await browser.eval(sound), 'running', 'the sound is back with the page');
  const p = await browser.probe();
  assert.ok(p.says('继续游戏'), `the pause overlay is up on return (${p.texts.join(' ')})`);
  assert.ok(+secondsLeft(p) >= +before - 1, `the clock stood still (${before} s before, ${secondsLeft(p)} s after)`);
  await other.crash();
});

// The level's backdrop is drawn from its full size on so large a screen; it must be there (it
// vanished once the settled drawing went into the kept layer), as sharp as the screen.
test('at device scale 3 the level fills the screen at full resolution, backdrop and all', async () => {
  const phone = { ...PHONE, deviceScaleFactor: 3 };
  await browser.client.Emulation.setDeviceMetricsOverride(phone);
  await openGame(browser, server.url);
  const size = await browser.eval('[canvas.width, canvas.height]');
  assert.deepEqual(size, [phone.width * 3, phone.height * 3], 'one canvas pixel to each device pixel');
  await enterLevel(browser);
  await sleep(500);
  const shot = await browser.screenshot();
  const camera = [30, 42, 58];  // the level camera's clear colour, shown where nothing is drawn
  let bare = 0, all = 0;
  for (let y = 0; y < shot.height; y += 7)
    for (let x = 0; x < shot.width; x += 7) {
      const px = shot.at(x, y);
      all++;
      if (px.every((v, i) => Math.abs(v - camera[i]) <= 6)) bare++;
    }
  assert.ok(bare / all < 0.01, `the backdrop covers the screen (${(100 * bare / all).toFixed(1)} % bare)`);
});

// Sideways the portrait board is too small to tap: the page asks for the phone upright, and the
// level waits paused meanwhile.
test('a phone turned sideways is asked to turn back, and the level pauses until then', async () => {
  await browser.client.Emulation.setDeviceMetricsOverride(PHONE);
  await openGame(browser, server.url);
  const { board } = await enterLevel(browser);
  const pair = linkablePair(board);
  await browser.tap(pair[0].cx, pair[0].cy);
  await sleep(200);
  await browser.tap(pair[1].cx, pair[1].cy);
  await settled(browser);
  const before = secondsLeft(await browser.probe());
  const prompt = 'getComputedStyle(document.getElementById("rotate")).display';
  assert.equal(await browser.eval(prompt), 'none', 'no prompt while upright');

  const E = browser.client.Emulation;
  await E.setDeviceMetricsOverride({ ...PHONE, width: PHONE.height, height: PHONE.width,
    screenOrientation: { type: 'landscapePrimary', angle: 90 } });
  await sleep(3000);
  assert.notEqual(await browser.eval(prompt), 'none', 'sideways, the page asks for the phone upright');
  await E.setDeviceMetricsOverride({ ...PHONE, screenOrientation: { type: 'portraitPrimary', angle: 0 } });
  await sleep(800);
  assert.equal(await browser.eval(prompt), 'none', 'upright again, the game shows');
  const p = await browser.probe();
  assert.ok(p.says('继续游戏'), `the pause overlay waits for the player (${p.texts.join(' ')})`);
  assert.ok(+secondsLeft(p) >= +before - 1, `the clock stood still (${before} s before, ${secondsLeft(p)} s after)`);
});

// The canvas reaches under a notch and a home bar (the page asks for the whole screen): the
// level's top band and the start screen's bottom bar move clear of them.
test('under a notch and a home bar the buttons stay clear of them', async () => {
  const notch = 47, homeBar = 34;  // an iPhone's, in CSS pixels
  const place = async () => {
    await openGame(browser, server.url);
    const start = await browser.probe();
    const themes = start.buttons.find((x) => x.text === '主题');
    const { probe } = await enterLevel(browser);
    const pause = probe.buttons.find((x) => x.name === 'pauseBtn');
    return { bottom: themes.cy, top: pause.cy };
  };
  const bare = await place();
  await browser.client.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: notch, bottom: homeBar } });
  try {
    const safe = await place();
    assert.ok(safe.top >= bare.top + notch - 2, `the top band clears the notch (${bare.top} -> ${safe.top})`);
    assert.ok(safe.bottom <= bare.bottom - homeBar + 2, `the bottom bar clears the home bar (${bare.bottom} -> ${safe.bottom})`);
  } finally {
    await browser.client.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
  }
});

// Two tiles that do not match: a failed pair.
function unlikePair(board) {
  const first = board.tiles[0];
  return [first, board.tiles.find((t) => t.picture !== first.picture)];
}

// The phone's vibrator is stood in for by a recorder, as Chromium has none.
test('a failed pair vibrates the phone, and with the sound switched off it does not', async () => {
  const b = await Browser.launch();
  try {
    await b.client.Page.addScriptToEvaluateOnNewDocument({ source: `
      window.ttVibrations = [];
      Navigator.prototype.vibrate = function (ms) { ttVibrations.push(ms); return true; };` });
    await openGame(b, server.url);
    const failPair = async () => {
      const { board } = await settled(b);
      const [x, y] = unlikePair(board);
      await b.tap(x.cx, x.cy);
      await sleep(200);
      await b.tap(y.cx, y.cy);
      await sleep(800);  // the shake
    };
    await enterLevel(b);
    await failPair();
    const felt = await b.eval('ttVibrations');
    assert.equal(felt.length, 1, `one vibration for the failed pair (${felt})`);
    assert.ok(felt[0] > 0 && felt[0] <= 100, `a short one (${felt[0]} ms)`);

    const press = async (name) => {
      const button = await b.waitFor(`JSON.parse(UTF8ToString(Module._tt_web_pickables())).buttons.find((x) => x.name === '${name}')`, name);
      await sleep(600);  // a panel opening
      const scale = (await b.probe()).scale;
      await b.tap(button.x * scale, button.y * scale);
      await sleep(300);
    };
    const switchSound = async (button, value) => {
      await press('pauseBtn');
      await press(button);
      await b.waitFor(`Module.ccall('tt_web_pref_int', 'number', ['string', 'number'], ['Sound', 0]) === ${value}`, 'the sound switched');
      await press('closeBtn');
    };
    await switchSound('soundOffBtn', -1);
    await failPair();
    assert.deepEqual(await b.eval('ttVibrations'), felt, 'no vibration with the sound off');
    // Switched on again, the same taps are felt: the silent pair above was a failed pair too.
    await switchSound('onBtn', 0);
    await failPair();
    assert.deepEqual(await b.eval('ttVibrations'), [...felt, ...felt], 'felt again with the sound on');
  } finally {
    await b.close();
  }
});

// The quit dialog's "退出游戏" leaves for the page the player came from, as quitting an app does;
// the back gesture is no longer held by a game that has ended.
test('quitting from the start screen goes back to the page before the game', async () => {
  await browser.navigate('about:blank');
  await sleep(300);
  await openGame(browser, server.url);
  await browser.eval('history.back(), 1');  // the back gesture: the start screen asks
  const ok = await browser.waitFor(`(() => { const p = JSON.parse(UTF8ToString(Module._tt_web_pickables()));
      return p.buttons.find((x) => x.name === 'okBtn'); })()`, 'the quit dialog');
  await sleep(600);  // the dialog opening
  const scale = (await browser.probe()).scale;
  await browser.tap(ok.x * scale, ok.y * scale);
  await browser.waitFor('location.href === "about:blank"', 'the page before the game', 5000);
});
