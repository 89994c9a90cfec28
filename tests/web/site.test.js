// The site as files and as served: precompressed copies sent with the right headers, the cut font
// checked against the game's characters, the shrunk pictures' look, and the maskable icon.
// Needs a built site (tools/web/build.sh); run by tools/web/test.sh.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { startServer, stop, decodePng, SITE, ROOT } = require('./harness');

const TOOLS = path.join(ROOT, 'tools', 'web');
const STAGE = path.join(ROOT, 'build-web', 'stage');
const PY = '/usr/bin/python3';

// A raw GET or HEAD: node's http leaves the body as sent, so an encoding shows as it is.
function get(url, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    http.request(url, { method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

test('the server sends a precompressed copy only to a browser that takes it, typed as the original', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tt-serve-'));
  const js = Buffer.from('var x = "连连看";\n'.repeat(200));
  fs.writeFileSync(path.join(dir, 'a.js'), js);
  fs.writeFileSync(path.join(dir, 'a.js.br'), zlib.brotliCompressSync(js));
  fs.writeFileSync(path.join(dir, 'a.js.gz'), zlib.gzipSync(js));
  fs.writeFileSync(path.join(dir, 'index.html'), '<p>hi</p>');
  fs.writeFileSync(path.join(dir, 'index.html.gz'), zlib.gzipSync('<p>hi</p>'));
  fs.writeFileSync(path.join(dir, 'p.png'), 'not really a picture');
  const server = await startServerIn(dir);
  try {
    const cases = [
      // path, Accept-Encoding, expected encoding, type, Vary expected
      ['/a.js', 'gzip, deflate, br', 'br', 'text/javascript', true],
      ['/a.js', 'gzip', 'gzip', 'text/javascript', true],
      ['/a.js', 'br;q=0, gzip;q=0.5', 'gzip', 'text/javascript', true],
      ['/a.js', 'br;q=0, gzip;q=0', undefined, 'text/javascript', true],
      ['/a.js', undefined, undefined, 'text/javascript', true],
      ['/a.js?v=2', 'br', 'br', 'text/javascript', true],
      ['/', 'br, gzip', 'gzip', 'text/html', true],
      // A copy asked for by its own name is a file like any other, never encoded twice.
      ['/a.js.br', 'br', undefined, 'application/octet-stream', false],
      ['/p.png', 'br, gzip', undefined, 'image/png', false],
    ];
    for (const [url, accept, encoding, type, vary] of cases) {
      const what = `${url} with ${accept}`;
      const r = await get(server.url + url.slice(1), accept ? { 'Accept-Encoding': accept } : {});
      assert.equal(r.status, 200, what);
      assert.equal(r.headers['content-encoding'], encoding, what);
      assert.ok(r.headers['content-type'].startsWith(type), `${what}: ${r.headers['content-type']}`);
      assert.equal(r.headers.vary === 'Accept-Encoding', vary, `${what}: Vary ${r.headers.vary}`);
      assert.equal(+r.headers['content-length'], r.body.length, `${what}: the length is that of the bytes sent`);
      const decoded = encoding === 'br' ? zlib.brotliDecompressSync(r.body)
        : encoding === 'gzip' ? zlib.gunzipSync(r.body) : r.body;
      const original = url === '/' ? 'index.html' : url.slice(1).split('?')[0];
      assert.deepEqual(decoded, fs.readFileSync(path.join(dir, original)), `${what}: the original's bytes`);
    }
    const head = await get(server.url + 'a.js', { 'Accept-Encoding': 'br' }, 'HEAD');
    assert.deepEqual([head.headers['content-encoding'], +head.headers['content-length'], head.body.length],
      ['br', fs.statSync(path.join(dir, 'a.js.br')).size, 0], 'HEAD gives the headers of the GET');
    assert.equal((await get(server.url + 'missing.js', { 'Accept-Encoding': 'br' })).status, 404);
    // Asked again with the date it was sent with (the service worker's install does so for what
    // the page has fetched), a file unchanged since is not sent again, whatever its encoding.
    for (const [url, accept] of [['/a.js', 'br'], ['/a.js', 'gzip'], ['/a.js', undefined], ['/p.png', 'br']]) {
      const what = `${url} with ${accept} again`;
      const first = await get(server.url + url.slice(1), accept ? { 'Accept-Encoding': accept } : {});
      const since = { 'If-Modified-Since': first.headers['last-modified'] };
      const again = await get(server.url + url.slice(1), { ...since, ...(accept ? { 'Accept-Encoding': accept } : {}) });
      assert.deepEqual([again.status, again.body.length], [304, 0], what);
      const older = { 'If-Modified-Since': new Date(Date.parse(first.headers['last-modified']) - 5000).toUTCString() };
      assert.equal((await get(server.url + url.slice(1), { ...older, ...(accept ? { 'Accept-Encoding': accept } : {}) })).status, 200, `${what}, older`);
    }
  } finally {
    stop(server.child);
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// The project's server on a directory of the test's own.
async function startServerIn(dir) {
  const child = spawn('python3', [path.join(TOOLS, 'serve.py'), dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    child.stdout.on('data', (d) => {
      seen += d;
      const m = /127\.0\.0\.1:(\d+)\//.exec(seen);
      if (m) resolve(+m[1]);
    });
    child.on('exit', (code) => reject(new Error(`serve.py exited ${code}`)));
  });
  return { child, url: `http://127.0.0.1:${port}/` };
}

test('every file of the site that compresses has brotli and gzip copies of its exact bytes', async () => {
  const files = fs.readdirSync(SITE, { recursive: true }).map(String)
    .filter((f) => fs.statSync(path.join(SITE, f)).isFile() && !/\.(br|gz|png|ogg)$/.test(f));
  for (const name of ['twintiles.wasm', 'twintiles.js', 'index.html', 'sw.js']) {
    assert.ok(files.includes(name), `${name} is in the site`);
    assert.ok(fs.existsSync(path.join(SITE, name + '.br')) && fs.existsSync(path.join(SITE, name + '.gz')),
      `${name} has both copies`);
  }
  for (const f of files) {
    const original = fs.readFileSync(path.join(SITE, f));
    for (const [ext, decode] of [['.br', zlib.brotliDecompressSync], ['.gz', zlib.gunzipSync]]) {
      const copy = path.join(SITE, f + ext);
      if (fs.existsSync(copy)) assert.ok(decode(fs.readFileSync(copy)).equals(original), `${f}${ext} decodes to ${f}`);
    }
  }
  // The site's own server sends the wasm compressed, typed so that it compiles while it streams.
  const server = await startServer();
  try {
    const r = await get(server.url + 'twintiles.wasm', { 'Accept-Encoding': 'gzip, deflate, br' });
    assert.deepEqual([r.headers['content-encoding'], r.headers['content-type']], ['br', 'application/wasm']);
    assert.ok(r.body.length < fs.statSync(path.join(SITE, 'twintiles.wasm')).size / 2, 'the wasm travels at under half its size');
  } finally {
    stop(server.child);
  }
});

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

// Mean and worst colour error of each packaged picture against the committed one, colour weighted
// by alpha as it is drawn, with its size and whether a clear pixel went solid or back.
const COMPARE = `
import json, pathlib, sys
from PIL import Image, ImageChops, ImageStat
src, out = map(pathlib.Path, sys.argv[1:3])
rows = []
for a in sorted(src.rglob('*.png')):
    b = out / a.relative_to(src)
    ia, ib = Image.open(a).convert('RGBA'), Image.open(b).convert('RGBA')
    def premul(im):
        alpha = im.getchannel('A')
        rgb = ImageChops.multiply(im.convert('RGB'), Image.merge('RGB', (alpha,) * 3))
        return Image.merge('RGBA', (*rgb.split(), alpha))
    d = ImageChops.difference(premul(ia), premul(ib)) if ia.size == ib.size else None
    rows.append({'name': str(a.relative_to(src)), 'same_size': ia.size == ib.size,
                 'mean': max(ImageStat.Stat(d).mean) if d else 99,
                 'before': a.stat().st_size, 'after': b.stat().st_size})
json.dump(rows, sys.stdout)
`;

test('the packaged pictures are the committed ones at a fraction of the bytes, with no visible change', () => {
  const rows = JSON.parse(execFileSync(PY, ['-c', COMPARE, path.join(ROOT, 'assets'), path.join(STAGE, 'assets')],
    { maxBuffer: 1 << 24 }));
  assert.ok(rows.length > 150, 'every picture was compared');
  for (const r of rows) {
    assert.ok(r.same_size, `${r.name} keeps its size`);
    // About one level in 255 on average: a palette's dithering, not bands or lost shadows.
    assert.ok(r.mean < 1.5, `${r.name} differs by ${r.mean.toFixed(2)} on average`);
    assert.ok(r.after <= r.before, `${r.name} is no larger`);
  }
  const before = rows.reduce((s, r) => s + r.before, 0), after = rows.reduce((s, r) => s + r.after, 0);
  assert.ok(after < before * 0.7, `the pictures shrank (${before} -> ${after} bytes)`);
});

test('the pictures shrink to the same bytes on every run, and other files are copied as they are', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tt-shrink-'));
  try {
    const src = path.join(dir, 'src', 'Fruit');
    fs.mkdirSync(src, { recursive: true });
    for (const f of ['apple.png', 'Fruit.png']) fs.copyFileSync(path.join(ROOT, 'assets', 'Fruit', f), path.join(src, f));
    fs.writeFileSync(path.join(src, 'notes.json'), '{"连": 1}');
    const run = (n) => {
      const out = path.join(dir, 'out' + n);
      execFileSync(PY, [path.join(TOOLS, 'shrink_pictures.py'), path.join(dir, 'src'), out,
        '--cache', path.join(dir, 'cache' + n)], { env: { ...process.env, JOBS: '2' } });
      return out;
    };
    const [a, b] = [run(1), run(2)];
    for (const f of ['apple.png', 'Fruit.png', 'notes.json']) {
      assert.ok(fs.readFileSync(path.join(a, 'Fruit', f)).equals(fs.readFileSync(path.join(b, 'Fruit', f))), `${f} is the same both times`);
    }
    assert.equal(fs.readFileSync(path.join(a, 'Fruit', 'notes.json'), 'utf8'), '{"连": 1}');
    assert.ok(fs.statSync(path.join(a, 'Fruit', 'apple.png')).size < fs.statSync(path.join(src, 'apple.png')).size / 2,
      'a tile picture shrinks to under half');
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

// The probe of what can be tapped and what is stored is the tests' own: the page's build (what a
// player loads) has neither its exports nor its code, the tests' site has both.
test('only the tests\' site carries the probe', () => {
  const exports = /_tt_web_pickables|_tt_web_pref_int/;
  const code = '"sprites":[';  // a text of the probe's answer, in the wasm's data
  const page = path.join(ROOT, 'build-web');
  assert.doesNotMatch(fs.readFileSync(path.join(page, 'twintiles.js'), 'latin1'), exports, 'the page\'s code');
  assert.ok(!fs.readFileSync(path.join(page, 'twintiles.wasm')).includes(code), 'the page\'s wasm');
  assert.match(fs.readFileSync(path.join(SITE, 'twintiles.js'), 'latin1'), exports, 'the tests\' code');
  assert.ok(fs.readFileSync(path.join(SITE, 'twintiles.wasm')).includes(code), 'the tests\' wasm');
});
