// Measures the browser version against a plain page (bench/web/plain.html: the same
// window with the same 17 controls at the same places, and nothing behind them), in
// headless Chromium. Run by hand, never as a test:
//
//   node bench/web/site-bench.js [SITE_DIR] [PAIRS] [KEYS]
//     SITE_DIR  the built site (default build-web/site; build it as Release)
//     PAIRS     page loads of each page, alternating (default 30)
//     KEYS      keystrokes into each page per round, 30 rounds alternating (default 20)
//
// 1. Size: the program's .wasm and .js, raw and gzipped (level 9).
// 2. Load: from the navigation's start until the first animation frame in which the
//    window is displayed with its controls (the frame that paints it): a first visit
//    in a fresh browser context (no cache, no service worker), then a reload in it
//    (the site's service worker in place, the compiled code kept by the browser).
// 3. Keystroke: from the days field's keydown (a real key, CDP Input.dispatchKeyEvent)
//    until the code field shows the new code; on the plain page, until the days
//    field's own text changed. Keys alternate "1" (0 -> 01) and Backspace (01 -> 0),
//    so each one changes the code.
//
// Both pages come from one local server that sends the cross-origin isolation
// headers, so performance.now() counts in 5 us steps instead of 100 us.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const zlib = require('zlib');
const {execFileSync} = require('child_process');

const source = path.resolve(__dirname, '../..');
const runner = path.join(source, 'tests/support/web/runner');
const puppeteerPath = path.join(runner, 'node_modules', 'puppeteer-core');
if (!fs.existsSync(puppeteerPath)) {
  console.error('puppeteer-core is not installed: run `npm ci` in ' + runner);
  process.exit(1);
}
const puppeteer = require(puppeteerPath);

const site = path.resolve(process.argv[2] || path.join(source, 'build-web/site'));
const pairs = Number(process.argv[3] || 30);
const keysPerRound = Number(process.argv[4] || 20);
const rounds = 30;
const plainDir = __dirname;

for (const file of ['index.html', 'cycle-timer.js', 'cycle-timer.wasm'])
  if (!fs.existsSync(path.join(site, file))) {
    console.error(path.join(site, file) + ' is missing: build the target cycle-timer (Release) first');
    process.exit(1);
  }

const TYPES = {'.wasm': 'application/wasm', '.js': 'text/javascript', '.html': 'text/html; charset=utf-8',
               '.css': 'text/css', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
               '.png': 'image/png'};

// /site/... from the site, /plain/... from this folder.
function serve() {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let root, rest;
    if (url.pathname.startsWith('/site/')) { root = site; rest = url.pathname.slice(6) || 'index.html'; }
    else if (url.pathname.startsWith('/plain/')) { root = plainDir; rest = url.pathname.slice(7) || 'plain.html'; }
    const file = root && path.join(root, path.normalize(rest));
    if (!file || !file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Injected before the page's own scripts: the "shown" frame and the keystroke clock.
function probe() {
  const form = () => document.querySelector('[data-kind="form"]');
  const shown = () => {
    const f = form();
    if (f && getComputedStyle(f).display !== 'none' && f.querySelectorAll('[data-kind]').length >= 16 &&
        f.querySelector('input[aria-label="Код EEPROM"]')) {
      window.benchShown = performance.now();
      return;
    }
    requestAnimationFrame(shown);
  };
  requestAnimationFrame(shown);

  const clock = {watch: null, start: 0, inputStart: 0, before: null, pending: false, times: [], inside: []};
  window.benchClock = clock;
  const finished = () => {
    if (!clock.pending) return true;
    const now = performance.now();
    if (document.querySelector(clock.watch).value === clock.before) return false;
    clock.times.push(now - clock.start);
    // The part from the edit's input event on: the program's own work on the page.
    clock.inside.push(clock.inputStart >= clock.start ? now - clock.inputStart : NaN);
    clock.pending = false;
    return true;
  };
  const channel = new MessageChannel();
  channel.port1.onmessage = () => { if (!finished()) channel.port2.postMessage(0); };
  const check = () => { if (!finished()) channel.port2.postMessage(0); };
  addEventListener('keydown', () => {
    if (!clock.watch) return;
    clock.before = document.querySelector(clock.watch).value;
    clock.pending = true;
    clock.start = performance.now();
  }, true);
  addEventListener('input', () => { clock.inputStart = performance.now(); }, true);
  addEventListener('input', check);
  addEventListener('keyup', check, true);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

async function press(cdp, stroke) {
  const base = {key: stroke.key, code: stroke.code, windowsVirtualKeyCode: stroke.vk, nativeVirtualKeyCode: stroke.vk};
  // One keyDown with its text: the page gets keydown, keypress and the edit in one
  // dispatch, so the clock holds no round trip to this process.
  if (stroke.text) await cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', text: stroke.text, unmodifiedText: stroke.text, ...base});
  else await cdp.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...base});
  await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
}
const ONE = {key: '1', code: 'Digit1', vk: 49, text: '1'};
const BACKSPACE = {key: 'Backspace', code: 'Backspace', vk: 8};
const END = {key: 'End', code: 'End', vk: 35};

const DEADLINE = 120000;

async function openPage(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(probe);
  await page.goto(url, {timeout: DEADLINE});
  await page.waitForFunction(() => window.benchShown !== undefined, {timeout: DEADLINE, polling: 20});
  return {context, page};
}

function sizes() {
  const rows = [];
  for (const file of ['cycle-timer.wasm', 'cycle-timer.js']) {
    const bytes = fs.readFileSync(path.join(site, file));
    rows.push([file, bytes.length, zlib.gzipSync(bytes, {level: 9}).length]);
  }
  let all = 0, allGzip = 0;
  for (const file of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, file));
    all += bytes.length;
    allGzip += zlib.gzipSync(bytes, {level: 9}).length;
  }
  rows.push(['the whole site (' + fs.readdirSync(site).length + ' files)', all, allGzip]);
  const plain = fs.readFileSync(path.join(plainDir, 'plain.html'));
  rows.push(['plain.html', plain.length, zlib.gzipSync(plain, {level: 9}).length]);
  return rows;
}

async function main() {
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port;
  const pages = {site: base + '/site/', plain: base + '/plain/plain.html'};
  const browser = await puppeteer.launch({
    executablePath: process.env.CYCLE_TIMER_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [...(process.getuid() === 0 ? ['--no-sandbox'] : []), '--disable-dev-shm-usage'],
    protocolTimeout: DEADLINE,
  });
  try {
    console.log('machine: ' + os.cpus().length + ' cores (' + os.cpus()[0].model + '), load average ' +
                os.loadavg().map(l => l.toFixed(1)).join(' ') + '; ' + await browser.version() +
                ' headless; node ' + process.version);

    console.log('\nsize (bytes)          raw      gzip -9');
    for (const [name, raw, gzip] of sizes())
      console.log('  ' + name.padEnd(40) + String(raw).padStart(9) + String(gzip).padStart(9));

    // Loads, alternating which page goes first.
    // Then the second visit in the same context: the site's service worker in place,
    // the browser's compiled code kept.
    const loads = {site: [], plain: []}, again = {site: [], plain: []};
    for (let i = 0; i < pairs; ++i) {
      const order = i % 2 ? ['plain', 'site'] : ['site', 'plain'];
      for (const which of order) {
        const {context, page} = await openPage(browser, pages[which]);
        loads[which].push(await page.evaluate(() => window.benchShown));
        if (which === 'site')
          await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: DEADLINE});
        await page.reload({timeout: DEADLINE});
        await page.waitForFunction(() => window.benchShown !== undefined, {timeout: DEADLINE, polling: 20});
        again[which].push(await page.evaluate(() => window.benchShown));
        await context.close();
      }
    }
    const report = (what, times) => {
      const site = median(times.site), plain = median(times.plain);
      console.log('  ' + what + ': site ' + site.toFixed(1) + ' (p90 ' + percentile(times.site, 0.9).toFixed(1) +
                  '), plain ' + plain.toFixed(1) + ' (p90 ' + percentile(times.plain, 0.9).toFixed(1) +
                  '), ratio ' + (site / plain).toFixed(2) + 'x');
    };
    console.log('\nload until the window is shown, median of ' + pairs + ' each (ms)');
    report('first visit', loads);
    report('second visit', again);

    // Keystrokes: both pages open, rounds alternating.
    const open = {};
    for (const which of ['site', 'plain']) {
      open[which] = await openPage(browser, pages[which]);
      const page = open[which].page;
      // The site's code field holds the first code after the start-up tick.
      if (which === 'site')
        await page.waitForFunction(() => document.querySelector('input[aria-label="Код EEPROM"]').value !== '0',
                                   {timeout: DEADLINE});
      const watch = which === 'site' ? 'input[aria-label="Код EEPROM"]' : 'input[aria-label="дней"]';
      await page.evaluate(w => { window.benchClock.watch = w; }, watch);
      open[which].cdp = await page.createCDPSession();
      const isolated = await page.evaluate(() => crossOriginIsolated);
      if (!isolated) console.log('  (' + which + ' is not cross-origin isolated: times in 100 us steps)');
      await page.click('input[aria-label="дней"]');
      await press(open[which].cdp, END);
    }
    for (let round = 0; round < rounds; ++round) {
      const order = round % 2 ? ['plain', 'site'] : ['site', 'plain'];
      for (const which of order) {
        const {page, cdp} = open[which];
        await page.bringToFront();
        for (let k = 0; k < keysPerRound; ++k) {
          await press(cdp, k % 2 ? BACKSPACE : ONE);
          await page.waitForFunction(() => !window.benchClock.pending, {timeout: DEADLINE});
        }
      }
    }
    const keys = {}, inside = {};
    for (const which of ['site', 'plain']) {
      keys[which] = await open[which].page.evaluate(() => window.benchClock.times);
      inside[which] = (await open[which].page.evaluate(() => window.benchClock.inside.map(String))).map(Number);
      const shown = await open[which].page.$eval('input[aria-label="дней"]', e => e.value);
      if (shown !== '0') throw new Error(which + ': the days field ended as "' + shown + '", not "0"');
    }
    const keySite = median(keys.site), keyPlain = median(keys.plain);
    console.log('\nkeystroke in the days field until the code field follows (plain: until the field changed), ' +
                'median of ' + keys.site.length + ' (us)');
    console.log('  site ' + (keySite * 1000).toFixed(0) + ' (p90 ' + (percentile(keys.site, 0.9) * 1000).toFixed(0) +
                '), plain ' + (keyPlain * 1000).toFixed(0) + ' (p90 ' + (percentile(keys.plain, 0.9) * 1000).toFixed(0) +
                '), ratio ' + (keySite / keyPlain).toFixed(2) + 'x');
    const us = values => {
      const measured = values.filter(v => !Number.isNaN(v));
      return measured.length ? (median(measured) * 1000).toFixed(0) + ' of ' + measured.length : 'none';
    };
    console.log('  of which from the input event on (the site: the program\'s edit, recomputation and code), ' +
                'median: site ' + us(inside.site) + ', plain ' + us(inside.plain));
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch(error => {
  console.error(error && error.stack || error);
  process.exit(1);
});
