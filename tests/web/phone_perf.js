// How the browser build comes up on a phone (not a test: it prints numbers). Headless Chromium as
// a mid phone: 390x844 CSS px at DPR 3 with touch, the CPU slowed 4x, and the network throttled
// to 4G (9 Mbit/s, 60 ms round trip) or a slow 3G-like link (1.6 Mbit/s, 300 ms). For each link,
// RUNS first visits on fresh profiles, then a second visit on the last profile once its service
// worker holds the game. Prints the bytes on the wire until the start screen answers taps (what the
// page fetched, as encoded by the server, headers included), and the times from navigation to the
// first frame and to that interactive frame.
// Needs a built site (tools/web/build.sh).  Usage: node tests/web/phone_perf.js [RUNS] [4g|3g]...
'use strict';
// The site that tools/web/build.sh writes, unless told otherwise (the tests' own is another).
process.env.TT_WEB_SITE = process.env.TT_WEB_SITE || require('node:path').join(__dirname, '..', '..', 'build-web', 'site');
const { Browser, startServer, stop, sleep, PHONE } = require('./harness');

const LINKS = {
  '4g': { name: '4G', latency: 60, down: 9e6, up: 3e6 },
  '3g': { name: 'slow 3G', latency: 300, down: 1.6e6, up: 0.75e6 },
};
const CPU_SLOWDOWN = 4;
const runs = +(process.argv[2] || 3);
const links = process.argv.slice(3).length ? process.argv.slice(3) : ['4g', '3g'];
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor((s.length - 1) / 2)]; };

async function phone(b, link) {
  const { Emulation, Network } = b.client;
  await Emulation.setDeviceMetricsOverride({ ...PHONE, deviceScaleFactor: 3 });
  await Emulation.setCPUThrottlingRate({ rate: CPU_SLOWDOWN });
  await Network.emulateNetworkConditions({ offline: false, latency: link.latency,
    downloadThroughput: link.down / 8, uploadThroughput: link.up / 8 });
}

// Navigates and waits for the start screen; bytes are the page's own count of what it fetched
// before that frame (Resource Timing's transfer sizes, the document's included).
async function visit(b, url) {
  await b.eval('location.href = "about:blank"; true').catch(() => {});
  await sleep(200);
  await b.navigate(url);
  await b.waitFor('window.ttTiming && ttTiming.interactive !== null', 'the start screen', 120000);
  return b.eval(`(() => {
      const t = ttTiming;
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      const bytes = entries.filter((e) => e.startTime <= t.interactive).reduce((n, e) => n + e.transferSize, 0);
      return { firstFrame: t.firstFrame, interactive: t.interactive, bytes };
    })()`);
}

const show = (what, v) => console.log(`${what}: ${(v.bytes / 1e6).toFixed(2)} MB on the wire, first frame ${(v.firstFrame / 1000).toFixed(2)} s, interactive ${(v.interactive / 1000).toFixed(2)} s`);

(async () => {
  const server = await startServer();
  for (const key of links) {
    const link = LINKS[key];
    if (!link) throw new Error(`unknown link ${key} (4g or 3g)`);
    const firsts = [];
    let b;
    for (let i = 0; i < runs; i++) {
      if (b) await b.close();
      b = await Browser.launch({ autoplay: false });
      await phone(b, link);
      const v = await visit(b, server.url);
      firsts.push(v);
      show(`${link.name}, CPU ${CPU_SLOWDOWN}x, first visit ${i + 1}`, v);
    }
    const pick = (k) => median(firsts.map((v) => v[k]));
    show(`${link.name}, CPU ${CPU_SLOWDOWN}x, first visit median of ${runs}`,
      { bytes: pick('bytes'), firstFrame: pick('firstFrame'), interactive: pick('interactive') });
    // The second visit comes once the service worker controls the page and has had its minute.
    await b.waitFor('navigator.serviceWorker.controller !== null', 'the service worker', 120000);
    await sleep(+(process.env.TT_PERF_SETTLE_MS || 5000));
    show(`${link.name}, CPU ${CPU_SLOWDOWN}x, second visit`, await visit(b, server.url));
    await b.close();
  }
  stop(server.child);
})().catch((e) => { console.error(e); process.exit(1); });
