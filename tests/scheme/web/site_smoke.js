// End-to-end smoke tests of the built site (build-web/site/) in headless Chromium,
// served on 127.0.0.1 by scripts/lib/serve-site.py as `scripts/run --web` serves it.
//
//   node site_smoke.js CASE SITE_DIR CYCLE_TIMER_HEX_JS
//
// CASE
//   keys-and-save  types a table of values with real keys (virtual-key codes, as a
//                  keyboard sends them, refused ones among them), checks the fields
//                  and the code field, saves through the page's dialog and compares
//                  the downloaded file with what `cycle-timer-hex lines --output`
//                  (the WebAssembly build of the same tree, run by node) writes.
//   offline        visits the site once, then stops the server and takes the page
//                  off the network: the reload must come from the service worker,
//                  and the page must still compute and save.
//
// Waits poll a condition up to a deadline that holds on a loaded 2-core machine,
// stretched by CYCLE_TIMER_TEST_TIME_SCALE.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const net = require('net');
const http = require('http');
const {spawn, execFileSync} = require('child_process');

const source = path.resolve(__dirname, '../../..');
const runner = path.join(source, 'tests/support/web/runner');
const scale = Math.max(1, Number(process.env.CYCLE_TIMER_TEST_TIME_SCALE) || 1);
const chromium = process.env.CYCLE_TIMER_CHROMIUM || '/usr/bin/chromium';

// Generous deadlines (milliseconds): the first load compiles the program.
const LOAD_DEADLINE = 120000 * scale;
const STEP_DEADLINE = 30000 * scale;

function fail(message) {
  throw new Error(message);
}

function loadPuppeteer() {
  const module = path.join(runner, 'node_modules', 'puppeteer-core');
  if (!fs.existsSync(module)) {
    fail('puppeteer-core is not installed: run `npm ci` in ' + runner +
         ' (the pinned package of its package-lock.json)');
  }
  return require(module);
}

async function waitUntil(what, deadline, condition) {
  const end = Date.now() + deadline;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) fail('timed out after ' + deadline / 1000 + ' s waiting for ' + what);
    await new Promise(resolve => setTimeout(resolve, 50));
  }
}

// ---- The server

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const port = probe.address().port;
      probe.close(() => resolve(port));
    });
  });
}

function answers(port) {
  return new Promise(resolve => {
    const request = http.get({host: '127.0.0.1', port, path: '/index.html'}, response => {
      response.resume();
      resolve(response.statusCode === 200);
    });
    request.on('error', () => resolve(false));
    request.setTimeout(5000, () => { request.destroy(); resolve(false); });
  });
}

function refused(port) {
  return new Promise(resolve => {
    const socket = net.connect(port, '127.0.0.1');
    socket.on('connect', () => { socket.destroy(); resolve(false); });
    socket.on('error', error => resolve(error.code === 'ECONNREFUSED'));
  });
}

// serve-site.py on a free port; another program may take the port between the probe
// and the server's bind, so a server that ends at once is started again elsewhere.
async function startServer(site) {
  for (let attempt = 0; attempt < 5; ++attempt) {
    const port = await freePort();
    const server = spawn('python3', [path.join(source, 'scripts/lib/serve-site.py'), site, String(port)],
                         {stdio: ['ignore', 'inherit', 'inherit']});
    let ended = false;
    server.on('exit', () => { ended = true; });
    await waitUntil('the server on port ' + port, STEP_DEADLINE, async () => ended || await answers(port));
    if (!ended) return {port, process: server, stop: () => stopServer(server)};
  }
  fail('serve-site.py did not start');
}

async function stopServer(server) {
  if (server.exitCode !== null || server.signalCode !== null) return;
  const ended = new Promise(resolve => server.on('exit', resolve));
  server.kill('SIGTERM');
  await ended;
}

// ---- Keys as a keyboard sends them: the key's virtual-key code, the character it
// types (Input.dispatchKeyEvent's "char"), and the release.

const SHIFT = 8;

function keyOf(character) {
  if (/[0-9]/.test(character))
    return {key: character, code: 'Digit' + character, vk: character.charCodeAt(0), text: character};
  if (/[a-z]/.test(character)) {
    const upper = character.toUpperCase();
    return {key: character, code: 'Key' + upper, vk: upper.charCodeAt(0), text: character};
  }
  const others = {
    '-': {key: '-', code: 'Minus', vk: 189, text: '-'},
    '+': {key: '+', code: 'Equal', vk: 187, text: '+', modifiers: SHIFT},
    '$': {key: '$', code: 'Digit4', vk: 52, text: '$', modifiers: SHIFT},
    // The Russian layout: the key that types "д" is L.
    'д': {key: 'д', code: 'KeyL', vk: 76, text: 'д'},
    '\n': {key: 'Enter', code: 'Enter', vk: 13, text: '\r'},
  };
  return others[character] || fail('no key for "' + character + '" in the table');
}

const KEYS = {
  home: {key: 'Home', code: 'Home', vk: 36},
  end: {key: 'End', code: 'End', vk: 35},
};

async function press(cdp, stroke) {
  const base = {key: stroke.key, code: stroke.code, windowsVirtualKeyCode: stroke.vk,
                nativeVirtualKeyCode: stroke.vk, modifiers: stroke.modifiers || 0};
  await cdp.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...base});
  if (stroke.text)
    await cdp.send('Input.dispatchKeyEvent', {type: 'char', text: stroke.text, unmodifiedText: stroke.text, ...base});
  await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
}

// ---- The page

const FIELD_NAMES = ['дней', 'часов', 'минут', 'секунд', 'Коррекция хода', 'Код EEPROM'];

function fieldSelector(name) {
  return 'input[aria-label="' + name + '"]';
}

function fieldValue(page, name) {
  return page.$eval(fieldSelector(name), e => e.value);
}

// The window is shown: its form is displayed with every named field in it, and the
// start-up tick has put the first code into the code field.
async function waitForWindow(page, code) {
  await page.waitForFunction((selectors, expected) => {
    const form = document.querySelector('[data-kind="form"]');
    if (!form || getComputedStyle(form).display === 'none') return false;
    if (!selectors.every(s => form.querySelector(s))) return false;
    return form.querySelector(selectors[selectors.length - 1]).value === expected;
  }, {timeout: LOAD_DEADLINE, polling: 50}, FIELD_NAMES.map(fieldSelector), code);
}

async function typeInto(page, cdp, name, keys) {
  await page.click(fieldSelector(name));
  await waitUntil('the focus in "' + name + '"', STEP_DEADLINE,
    () => page.$eval(fieldSelector(name), e => document.activeElement === e));
  // Select the whole text, so the first key replaces it.
  await press(cdp, KEYS.home);
  await press(cdp, {...KEYS.end, modifiers: SHIFT});
  await page.evaluate(() => { window.smokeKeys.length = 0; });
  for (const character of keys) await press(cdp, keyOf(character));
  // Every key reached the page as a key press, the refused ones too.
  const pressed = (await page.evaluate(() => window.smokeKeys)).join(' ');
  const sent = [...keys].map(c => keyOf(c).key).join(' ');
  if (pressed !== sent) fail('the page saw the keys "' + pressed + '", not "' + sent + '"');
}

async function expectField(page, name, expected) {
  let last;
  try {
    await waitUntil('"' + name + '" to show "' + expected + '"', STEP_DEADLINE, async () => {
      last = await fieldValue(page, name);
      return last === expected;
    });
  } catch (error) {
    fail('"' + name + '" shows "' + last + '", expected "' + expected + '"');
  }
}

// ---- Saving

// Downloads go to `folder` under their GUID (Browser.setDownloadBehavior), so two
// saves of the same name stay apart; `next()` answers the path of the next completed one.
async function watchDownloads(browser, folder) {
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allowAndName', downloadPath: folder, eventsEnabled: true});
  const names = new Map();
  const completed = [];
  cdp.on('Browser.downloadWillBegin', e => names.set(e.guid, e.suggestedFilename));
  cdp.on('Browser.downloadProgress', e => {
    if (e.state === 'completed') completed.push(e.guid);
    if (e.state === 'canceled') completed.push(null);
  });
  let taken = 0;
  return {
    async next() {
      const guid = await waitUntil('a completed download', STEP_DEADLINE, () => completed.length > taken && completed[taken]);
      if (guid === null) fail('the download was cancelled');
      ++taken;
      return {name: names.get(guid), file: path.join(folder, guid)};
    },
  };
}

async function saveThroughDialog(page, downloads) {
  await page.click('[data-kind="button"]');
  const dialog = '[data-kind="save"]';
  await page.waitForSelector(dialog + '[open]', {timeout: STEP_DEADLINE});
  const offered = await page.$eval(dialog + ' input[name="name"]', e => e.value);
  if (offered !== 'Config_EEPROM_rori.txt') fail('the save dialog offers "' + offered + '"');
  await page.click(dialog + ' [data-answer="save"]');
  const saved = await downloads.next();
  await page.waitForSelector(dialog, {hidden: true, timeout: STEP_DEADLINE});
  if (saved.name !== 'Config_EEPROM_rori.txt') fail('the download is named "' + saved.name + '"');
  return fs.readFileSync(saved.file);
}

function expectedFile(hexJs, work, options) {
  const output = path.join(work, 'expected-' + options.join('_').replace(/[^\w=-]/g, '') + '.txt');
  execFileSync(path.join(source, 'cmake/node-run.sh'), [hexJs, 'lines', ...options, '--output', output],
               {stdio: ['ignore', 'inherit', 'inherit']});
  return fs.readFileSync(output);
}

function dump(bytes) {
  return JSON.stringify(bytes.toString('latin1'));
}

// The saved file against the program's, and its data record against the code field:
// the record carries the eight EEPROM bytes, each followed by a zero byte, and each
// line's checksum makes its bytes add up to zero.
function checkSaved(saved, expected, code) {
  if (!saved.equals(expected))
    fail('the saved file differs from cycle-timer-hex\'s:\n  saved    ' + dump(saved) + '\n  expected ' + dump(expected));
  const records = saved.toString('latin1').split(/\r?\n/).filter(line => line.startsWith(':'));
  for (const record of records) {
    const bytes = Buffer.from(record.slice(1), 'hex');
    if (bytes.reduce((sum, b) => (sum + b) & 0xFF, 0) !== 0) fail('bad checksum in ' + record);
  }
  const data = Buffer.from(records[0].slice(9, -2), 'hex');
  const eeprom = Buffer.from(data.filter((_, i) => i % 2 === 0)).toString('hex').toUpperCase();
  const shown = code.replace(/ /g, '') + 'FF';
  if (eeprom !== shown) fail('the saved record holds ' + eeprom + ', the code field ' + code);
}

// ---- The cases

// Each row types into one field; the fields keep their values row to row. A row with
// `save` saves and compares with `cycle-timer-hex lines` given those options.
const ROWS = [
  {field: 'дней', keys: '7', shows: '7', code: '00093A80  00  8000', save: ['--days=7']},
  // A Cyrillic letter and a Latin one in a field of digits are refused.
  {field: 'часов', keys: '2д3', shows: '23', code: '000A7DF0  00  8000'},
  {field: 'минут', keys: '5x9', shows: '59', code: '000A8BC4  00  8000'},
  // Enter changes nothing: the field clears only for an Enter handler, which this one
  // lacks, and the window has no default button.
  {field: 'секунд', keys: '5\n9', shows: '59', code: '000A8BFF  00  8000'},
  // A sign after a digit is refused; the fourth character does not fit.
  {field: 'Коррекция хода', keys: '-1+25', shows: '-12', code: '000A8BFF  00  800C',
   save: ['--days=7', '--hours=23', '--minutes=59', '--seconds=59', '--correction=-12']},
  {field: 'Коррекция хода', keys: '$ff', shows: '$ff', code: '000A8BFF  00  7F01',
   save: ['--days=7', '--hours=23', '--minutes=59', '--seconds=59', '--correction=$FF']},
  {field: 'дней', keys: '0', shows: '0', code: '0001517F  00  7F01'},
];

const FIRST_CODE = '00000000  00  8000';

async function keysAndSave({page, cdp, server, downloads, hexJs, work}) {
  await page.goto('http://127.0.0.1:' + server.port + '/?download', {timeout: LOAD_DEADLINE});
  await waitForWindow(page, FIRST_CODE);
  for (const row of ROWS) {
    await typeInto(page, cdp, row.field, row.keys);
    await expectField(page, row.field, row.shows);
    await expectField(page, 'Код EEPROM', row.code);
    if (row.save) {
      const saved = await saveThroughDialog(page, downloads);
      checkSaved(saved, expectedFile(hexJs, work, row.save), row.code);
    }
  }
}

async function offline({browser, page, cdp, server, downloads, hexJs, work}) {
  const site = 'http://127.0.0.1:' + server.port + '/';
  await page.goto(site + '?download', {timeout: LOAD_DEADLINE});
  await waitForWindow(page, FIRST_CODE);
  // The service worker controls the page and keeps every file of the site.
  await waitUntil('the service worker to keep the site', LOAD_DEADLINE, () => page.evaluate(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    if (names.length !== 1) return false;
    const kept = await (await caches.open(names[0])).keys();
    return ['/', '/index.html', '/cycle-timer.js', '/cycle-timer.wasm'].every(
      file => kept.some(request => new URL(request.url).pathname === file));
  }));

  await server.stop();
  if (!await refused(server.port)) fail('the server still answers on port ' + server.port);
  const offlineConditions = {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1};
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', offlineConditions);
  const worker = await browser.waitForTarget(t => t.type() === 'service_worker', {timeout: STEP_DEADLINE});
  const workerCdp = await worker.createCDPSession();
  await workerCdp.send('Network.enable');
  await workerCdp.send('Network.emulateNetworkConditions', offlineConditions);

  const response = await page.reload({timeout: LOAD_DEADLINE});
  if (!response || !response.ok()) fail('the reload without a network failed: ' + (response && response.status()));
  if (!response.fromServiceWorker()) fail('the reloaded page did not come from the service worker');
  await waitForWindow(page, FIRST_CODE);
  await typeInto(page, cdp, 'дней', '3');
  await expectField(page, 'дней', '3');
  await expectField(page, 'Код EEPROM', '0003F480  00  8000');
  const saved = await saveThroughDialog(page, downloads);
  checkSaved(saved, expectedFile(hexJs, work, ['--days=3']), '0003F480  00  8000');
}

const CASES = {'keys-and-save': keysAndSave, offline};

async function main() {
  const [caseName, site, hexJs] = process.argv.slice(2);
  const run = CASES[caseName];
  if (!run || !site || !hexJs) fail('usage: site_smoke.js ' + Object.keys(CASES).join('|') + ' SITE_DIR CYCLE_TIMER_HEX_JS');
  for (const file of ['index.html', 'cycle-timer.js', 'cycle-timer.wasm', 'sw.js'])
    if (!fs.existsSync(path.join(site, file))) fail(path.join(site, file) + ' is missing: build the target cycle-timer first');
  if (!fs.existsSync(hexJs)) fail(hexJs + ' is missing: build the target cycle-timer-hex first');
  const puppeteer = loadPuppeteer();
  if (!fs.existsSync(chromium)) fail(chromium + ' is missing (Debian package chromium; CYCLE_TIMER_CHROMIUM names another)');

  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'site-smoke-'));
  let server, browser;
  try {
    server = await startServer(site);
    browser = await puppeteer.launch({
      executablePath: chromium,
      headless: true,
      userDataDir: path.join(work, 'profile'),
      args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []), '--disable-dev-shm-usage'],
      protocolTimeout: LOAD_DEADLINE,
    });
    const downloadFolder = path.join(work, 'downloads');
    fs.mkdirSync(downloadFolder);
    const downloads = await watchDownloads(browser, downloadFolder);
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.smokeKeys = [];
      addEventListener('keydown', e => window.smokeKeys.push(e.key), true);
    });
    const errors = [];
    page.on('pageerror', error => errors.push(error.message));
    const cdp = await page.createCDPSession();
    await run({browser, page, cdp, server, downloads, hexJs, work});
    if (errors.length) fail('the page reported errors:\n  ' + errors.join('\n  '));
    console.log('site smoke test "' + caseName + '" passed');
  } finally {
    if (browser) await browser.close();
    if (server) await server.stop();
    fs.rmSync(work, {recursive: true, force: true});
  }
}

main().catch(error => {
  console.error('site smoke test failed: ' + (error && error.stack || error));
  process.exit(1);
});
