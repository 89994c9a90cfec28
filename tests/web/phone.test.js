// The browser build as a phone uses it, beyond plain taps: the page sent to the background in
// the middle of a level. Needs a built site; run by tools/web/test.sh.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { Browser, startServer, stop, sleep, openGame, enterLevel, settled, linkablePair } = require('./harness');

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

test('a level left for another app pauses, and its clock stands still meanwhile', async () => {
  await openGame(browser, server.url);
  const { board } = await enterLevel(browser);
  const pair = linkablePair(board);
  await browser.tap(pair[0].cx, pair[0].cy);  // the first tap starts the clock
  await sleep(200);
  await browser.tap(pair[1].cx, pair[1].cy);
  await settled(browser);
  const before = secondsLeft(await browser.probe());
  assert.ok(before, 'the clock shows the seconds left');

  const other = await browser.openTab();
  await other.front();
  await sleep(4000);
  await browser.front();
  await sleep(1000);
  const p = await browser.probe();
  assert.ok(p.says('继续游戏'), `the pause overlay is up on return (${p.texts.join(' ')})`);
  assert.ok(+secondsLeft(p) >= +before - 1, `the clock stood still (${before} s before, ${secondsLeft(p)} s after)`);
  await other.crash();
});
