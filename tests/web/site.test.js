// The site as files: the cut font checked against the game's characters, and the maskable icon.
// Needs a built site (tools/web/build.sh); run by tools/web/test.sh.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { decodePng, SITE, ROOT } = require('./harness');

const TOOLS = path.join(ROOT, 'tools', 'web');
const STAGE = path.join(ROOT, 'build-web', 'stage');
const PY = '/usr/bin/python3';

test('the font check passes the cut font and names each character a font lacks', () => {
  const chars = path.join(STAGE, 'chars.txt');
  const font = path.join(STAGE, 'fonts', 'NotoSansCJK-game.otf');
  execFileSync(PY, [path.join(TOOLS, 'check_font.py'), font, chars]);
  // The same cut without two of the game's characters, as a font without them would give.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tt-font-'));
  try {
    const text = fs.readFileSync(chars, 'utf8');
    assert.ok(text.includes('连') && text.includes('消'), 'the game shows 连 and 消');
    const fewer = path.join(dir, 'fewer.txt');
    fs.writeFileSync(fewer, text.replace('连', '').replace('消', ''));
    const cut = path.join(dir, 'cut.otf');
    execFileSync('hb-subset', [`--text-file=${fewer}`, `--output-file=${cut}`, font]);
    const r = spawnSync(PY, [path.join(TOOLS, 'check_font.py'), cut, chars], { encoding: 'utf8' });
    assert.notEqual(r.status, 0, 'the check fails');
    assert.match(r.stderr, /lacks 2 of the game's characters: [连消]{2}/, r.stderr);
    assert.match(r.stderr, /fonts-noto-cjk/, 'it says what to install');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the manifest offers a maskable icon whose drawing stays inside the launcher\'s safe zone', () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(SITE, 'manifest.webmanifest'), 'utf8'));
  const icon = manifest.icons.find((i) => i.purpose.split(' ').includes('maskable'));
  assert.ok(icon, 'a maskable icon is listed');
  const img = decodePng(fs.readFileSync(path.join(SITE, icon.src)));
  assert.equal(`${img.width}x${img.height}`, icon.sizes, 'the listed size');
  // Outside the circle of 80% of the side only the background shows, edge to edge: each row of it
  // is one colour, as at the row's left edge.
  const r = 0.4 * img.width, c = img.width / 2;
  let outside = 0, drawn = 0;
  for (let y = 0; y < img.height; y++) {
    const bg = img.at(0, y);
    for (let x = 0; x < img.width; x++) {
      if ((x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2 <= r * r) {
        if (img.at(x, y).some((v, i) => Math.abs(v - bg[i]) > 8)) drawn++;
        continue;
      }
      outside++;
      assert.ok(img.at(x, y).every((v, i) => Math.abs(v - bg[i]) <= 2), `background only at ${x},${y}`);
    }
  }
  assert.ok(outside > 0 && drawn > 0.15 * img.width * img.height, 'the drawing fills much of the safe zone');
  assert.equal(img.channels, 3, 'no clear pixels for a launcher to fill');
});
