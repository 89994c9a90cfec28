// The browser test builds a site of its own: running it while tools/web/play.sh serves must leave
// every served file in place. The real play.sh, test.sh and build.sh run in a copy of the tree
// whose compiler, libraries, font tools and test runner are stand-ins that take no time, so what
// is checked is which folders the scripts build, wipe and serve.
// Run by tools/web/test.sh; TT_WEB_SCRIPTS=DIR tries the test.sh and play.sh of another version.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { stop, ROOT } = require('./harness');

const TOOLS = path.join(ROOT, 'tools', 'web');
const SCRIPTS = process.env.TT_WEB_SCRIPTS || TOOLS;

const STANDINS = {
  'tools/web/setup.sh': '#!/bin/sh\n',
  'tools/web/deps.sh': '#!/bin/sh\necho "$STANDIN_DEPS"\n',
  'tools/web/shrink_pictures.py': 'import shutil, sys\nshutil.copytree(sys.argv[1], sys.argv[2])\n',
  'tools/web/collect_chars.py': 'print("连连看")\n',
  'tools/web/check_font.py': '',
  // A stamp of the build that made the site, to tell one build's files from another's.
  'tools/web/make_packs.py': 'import os, sys, time\n'
    + 'open(os.path.join(sys.argv[3], "packs.js"), "w").write("// build %d\\n" % time.time_ns())\n',
  'bin/emcmake': '#!/bin/sh\nexec "$@"\n',
  'bin/cmake': '#!/bin/sh\n[ "$1" = --build ] && mkdir -p "$2/probed" && touch "$2/twintiles.js" "$2/twintiles.wasm" "$2/probed/twintiles.js" "$2/probed/twintiles.wasm"\nexit 0\n',
  'bin/fc-match': '#!/bin/sh\necho /none/NotoSansCJK.ttc:2\n',
  'bin/hb-subset': '#!/bin/sh\nfor a; do case $a in --output-file=*) : >"${a#*=}";; esac; done\n',
  // The test runner: says which site it was handed and what that site holds.
  'bin/node': '#!/bin/sh\necho "$TT_WEB_SITE" >"$STANDIN_RAN"\ncat "$TT_WEB_SITE/packs.js" >>"$STANDIN_RAN" || true\n',
};

function layTree() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tt-play-site-'));
  const web = path.join(root, 'tools', 'web');
  fs.mkdirSync(web, { recursive: true });
  for (const f of ['build.sh', 'serve.py', 'compress_site.py']) fs.copyFileSync(path.join(TOOLS, f), path.join(web, f));
  for (const f of ['test.sh', 'play.sh']) fs.copyFileSync(path.join(SCRIPTS, f), path.join(web, f));
  fs.cpSync(path.join(TOOLS, 'page'), path.join(web, 'page'), { recursive: true });
  for (const [f, text] of Object.entries(STANDINS)) {
    fs.mkdirSync(path.dirname(path.join(root, f)), { recursive: true });
    fs.writeFileSync(path.join(root, f), text, { mode: 0o755 });
  }
  fs.mkdirSync(path.join(root, 'assets'));
  fs.mkdirSync(path.join(root, 'tests', 'web', 'node_modules', 'chrome-remote-interface'), { recursive: true });
  // Configured already, so that build.sh goes straight to the build.
  const deps = path.join(root, 'deps');
  fs.mkdirSync(path.join(root, 'build-web'));
  fs.writeFileSync(path.join(root, 'build-web', 'build.ninja'), '');
  fs.writeFileSync(path.join(root, 'build-web', 'CMakeCache.txt'), `TT_WEB_DEPS:PATH=${deps}\n`);
  const env = { ...process.env, PATH: `${path.join(root, 'bin')}:${process.env.PATH}`, STANDIN_DEPS: deps,
    STANDIN_RAN: path.join(root, 'ran.txt'), JOBS: '2' };
  delete env.TT_WEB_SITE;
  return { root, env };
}

function get(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (res) => {
      let body = '';
      res.on('data', (c) => { body += c; });
      res.on('end', () => resolve({ status: res.statusCode, body }));
    }).on('error', reject);
  });
}

// Every file under `dir` with its inode and bytes: a file rewritten in place or replaced shows.
function snapshot(dir) {
  const out = {};
  for (const f of fs.readdirSync(dir, { recursive: true }).map(String).sort()) {
    const p = path.join(dir, f);
    const st = fs.statSync(p);
    if (st.isFile()) out[f] = [st.ino, crypto.createHash('sha256').update(fs.readFileSync(p)).digest('hex')];
  }
  return out;
}

test('the browser test leaves the site that play.sh serves untouched, and tests the site it built', async () => {
  const { root, env } = layTree();
  const play = spawn(path.join(root, 'tools', 'web', 'play.sh'), ['0'], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  try {
    let said = '';
    const url = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`play.sh did not serve: ${said}`)), 60000);
      const onData = (d) => {
        said += d;
        const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(said);
        if (m) { clearTimeout(timer); resolve(m[0]); }
      };
      play.stdout.on('data', onData);
      play.stderr.on('data', onData);
      play.on('exit', (code) => reject(new Error(`play.sh exited ${code}: ${said}`)));
    });
    const served = path.join(root, 'build-web', 'site');
    const before = snapshot(served);
    const page = await get(url + 'packs.js');
    assert.equal(page.status, 200, 'play.sh serves its build');
    assert.ok(Object.keys(before).length > 5, 'the served site has its files');

    const r = spawnSync(path.join(root, 'tools', 'web', 'test.sh'), [], { env, encoding: 'utf8' });
    assert.deepEqual(snapshot(served), before, 'every served file is the same file with the same bytes');
    assert.equal(r.status, 0, `test.sh ran: ${r.stdout}${r.stderr}`);
    assert.deepEqual(await get(url + 'packs.js'), page, 'the server answers as before');
    const [tested, stamp] = fs.readFileSync(path.join(root, 'ran.txt'), 'utf8').split('\n');
    assert.notEqual(path.resolve(tested), served, 'the tests were handed another site');
    assert.match(stamp, /^\/\/ build \d+$/, 'that site was built');
    assert.notEqual(`${stamp}\n`, page.body, 'by this test run');
  } finally {
    stop(play);
    fs.rmSync(root, { recursive: true, force: true });
  }
});
