// Performance figures of the browser build in headless Chromium on this machine (not a test: it
// prints numbers). Needs a built site (tools/web/build.sh).  Usage: node tests/web/perf.js [RUNS]
//  - download of the first interactive frame, gzipped (what the page fetches before it)
//  - navigation to the first interactive frame, with an empty browser cache, RUNS fresh profiles
//  - idle CPU of the tab (the renderer's main-thread task time over 10 s, and the CPU time of
//    every Chromium process over the same 10 s)
//  - frame time while tiles move (the work of each main-loop turn and the time between turns,
//    during the reshuffles after tapped pairs)
'use strict';
// The site that tools/web/build.sh writes, unless told otherwise (the tests' own is another).
process.env.TT_WEB_SITE = process.env.TT_WEB_SITE || require('node:path').join(__dirname, '..', '..', 'build-web', 'site');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const { requireProbe, Browser, startServer, stop, sleep, boardOf, linkablePair, enterLevel, SITE } = require('./harness');

requireProbe();

const runs = +(process.argv[2] || 5);
const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };
const ms = (x) => x.toFixed(1) + ' ms';

function firstFrameBytes() {
  const files = ['index.html', 'page.js', 'packs.js', 'packs/core.data', 'twintiles.js', 'twintiles.wasm'];
  let raw = 0, gz = 0;
  for (const f of files) {
    const b = fs.readFileSync(path.join(SITE, f));
    raw += b.length;
    gz += zlib.gzipSync(b, { level: 9 }).length;
  }
  return { raw, gz, files };
}

// CPU seconds of every process of this browser (utime + stime from /proc).
function browserCpu(pid) {
  const ticks = +execFileSync('getconf', ['CLK_TCK']).toString();
  let total = 0;
  const tree = execFileSync('ps', ['-o', 'pid=', '--ppid', String(pid)]).toString().split(/\s+/).filter(Boolean);
  for (const p of [pid, ...tree]) {
    try {
      const f = fs.readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ');
      total += (+f[11] + +f[12]) / ticks;
    } catch (e) { /* gone */ }
  }
  return total;
}

(async () => {
  const size = firstFrameBytes();
  console.log(`first interactive frame downloads ${(size.gz / 1e6).toFixed(2)} MB gzipped (${(size.raw / 1e6).toFixed(2)} MB raw): ${size.files.join(' ')}`);

  const server = await startServer();
  const loads = [], firsts = [];
  for (let i = 0; i < runs; i++) {
    const b = await Browser.launch();
    await b.navigate(server.url);
    await b.waitFor('window.ttTiming && ttTiming.interactive !== null', 'first interactive frame', 30000);
    const t = await b.eval('ttTiming');
    loads.push(t.interactive);
    firsts.push(t.firstFrame);
    await b.close();
  }
  console.log(`navigation to first frame: median ${ms(pct(firsts, 0.5))}; to first interactive frame: median ${ms(pct(loads, 0.5))}, worst ${ms(Math.max(...loads))} (${runs} runs, empty cache)`);

  const b = await Browser.launch();
  await b.navigate(server.url);
  await b.waitFor('window.ttTiming && ttTiming.interactive !== null', 'first interactive frame', 30000);
  await enterLevel(b);
  await sleep(1500);
  const { Performance } = b.client;
  await Performance.enable({ timeDomain: 'timeTicks' });
  const metric = async (name) => (await Performance.getMetrics()).metrics.find((m) => m.name === name).value;
  await sleep(2000);
  const t0 = Date.now(), task0 = await metric('TaskDuration'), cpu0 = browserCpu(b.child.pid);
  await sleep(10000);
  const wall = (Date.now() - t0) / 1000, task = (await metric('TaskDuration')) - task0, cpu = browserCpu(b.child.pid) - cpu0;
  console.log(`idle level screen: renderer main thread busy ${(100 * task / wall).toFixed(2)} % of a core; all Chromium processes ${(100 * cpu / wall).toFixed(2)} % of a core (over ${wall.toFixed(1)} s)`);

  await b.eval(`(() => { window.ttTurns = []; let start = 0;
      Module.preMainLoop = () => { start = performance.now(); };
      Module.postMainLoop = () => { ttTurns.push([start, performance.now() - start]); }; return true; })()`);
  for (let pairs = 0; pairs < 3; pairs++) {
    const p = await b.probe();
    const pair = p && p.scene === 2 ? linkablePair(boardOf(p)) : null;
    if (!pair) break;
    await b.eval('ttTurns.length = 0');
    await b.tap(pair[0].cx, pair[0].cy);
    await sleep(200);
    await b.tap(pair[1].cx, pair[1].cy);
    await sleep(1400);  // the removal, then the 0.8 s reshuffle of the remaining tiles
    const turns = await b.eval('ttTurns');
    const work = turns.map((t) => t[1]);
    const gaps = turns.slice(1).map((t, i) => t[0] - turns[i][0]);
    console.log(`tiles moving (pair ${pairs + 1}): ${turns.length} turns in 1.4 s; work per turn median ${ms(pct(work, 0.5))}, p99 ${ms(pct(work, 0.99))}, worst ${ms(Math.max(...work))}; time between turns median ${ms(pct(gaps, 0.5))}, p99 ${ms(pct(gaps, 0.99))}`);
    await sleep(800);
  }
  await b.close();
  stop(server.child);
})().catch((e) => { console.error(e); process.exit(1); });
