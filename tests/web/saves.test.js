// Saves in the browser when the browser's storage is not simply there: no IndexedDB (a private
// window), a full disk, two tabs at once, a tab killed in the background. Each runs in a browser
// of its own, so that its storage starts empty. Needs a built site; run by tools/web/test.sh.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { Browser, startServer, stop, sleep, openGame, enterLevel, winLevel } = require('./harness');

const NOT_SAVED = '无法保存游戏进度';
let server;

before(async () => { server = await startServer(); });
after(() => stop(server && server.child));

async function withBrowser(body) {
  const b = await Browser.launch();
  try {
    await body(b);
  } finally {
    await b.close();
  }
}

// The notice stays up for a few seconds: look for it while it is shown.
async function saysNotSaved(b, within = 6000) {
  const end = Date.now() + within;
  while (Date.now() < end) {
    const p = await b.probe();
    if (p && p.says(NOT_SAVED)) return true;
    await sleep(100);
  }
  return false;
}

test('without IndexedDB (a private window) the game plays and says progress is not saved', () => withBrowser(async (b) => {
  await b.client.Page.addScriptToEvaluateOnNewDocument({ source:
    "IDBFactory.prototype.open = function () { throw new DOMException('The operation is insecure.', 'SecurityError'); };" });
  await openGame(b, server.url);
  assert.ok(await saysNotSaved(b), 'the start screen says progress is not saved');
  const level = await b.prefInt('currentLevel', 1);
  await enterLevel(b);
  await winLevel(b);
  await b.waitFor(`Module.ccall('tt_web_pref_int', 'number', ['string', 'number'], ['PassLevel', 0]) >= ${level}`, 'the level to be won');
}));

test('when storage is full the game plays on and says progress is not saved', () => withBrowser(async (b) => {
  // Chromium applies a quota to the connections opened after it.
  await b.client.Storage.overrideQuotaForOrigin({ origin: new URL(server.url).origin, quotaSize: 1 });
  await openGame(b, server.url);
  assert.ok(await saysNotSaved(b), 'the start screen says progress is not saved');
  assert.ok(b.logs.some((l) => l.includes('QuotaExceededError')), 'the log says why');
  const level = await b.prefInt('currentLevel', 1);
  await enterLevel(b);
  await winLevel(b);
  await b.waitFor(`Module.ccall('tt_web_pref_int', 'number', ['string', 'number'], ['PassLevel', 0]) >= ${level}`, 'the level to be won');
}));

test('a second tab does not write its older saves over the first tab\'s, and a killed tab keeps its last save', () => withBrowser(async (first) => {
  await openGame(first, server.url);
  const second = await first.openTab();
  await openGame(second, server.url);
  assert.ok(await saysNotSaved(second), 'the second tab says its progress is not saved');

  const level = await first.prefInt('currentLevel', 1);
  await first.front();
  await enterLevel(first);
  await winLevel(first);
  await first.waitFor(`Module.ccall('tt_web_pref_int', 'number', ['string', 'number'], ['PassLevel', 0]) >= ${level}`, 'the level to be won');
  await first.waitFor('ttTiming.lastSync > 0', 'the win to reach IndexedDB');

  // The second tab, still on what it read at its start, changes a setting.
  await second.front();
  const p = await second.probe();
  const settings = p.buttons.find((x) => x.text === '设置');
  await second.tap(settings.cx, settings.cy);
  await second.waitFor(`JSON.parse(UTF8ToString(Module._tt_web_pickables())).buttons.some((x) => x.name === 'musicBtn')`, 'the settings panel');
  await sleep(800);  // the panel opening
  const music = (await second.probe()).buttons.find((x) => x.name === 'musicBtn');
  const was = await second.prefInt('Music', 1);
  await second.tap(music.cx, music.cy);
  await second.waitFor(`Module.ccall('tt_web_pref_int', 'number', ['string', 'number'], ['Music', 1]) !== ${was}`, 'the music switch');
  await sleep(1000);

  await first.crash();
  const third = await second.openTab();
  await openGame(third, server.url);
  assert.ok(await third.prefInt('PassLevel', 0) >= level, 'the first tab\'s win is still stored');
  assert.ok(!(await saysNotSaved(third, 1500)), 'with the first tab gone, the next one saves');
}));
