// Runs a test binary that emscripten built for the browser in a page of headless
// Chromium and exits with its exit code: node run.js PROGRAM.js [ARGUMENT...]
//
// The program's folder is served on 127.0.0.1 (a free port); a page of the runner's
// own loads PROGRAM.js with the arguments as Module.arguments. The page's console and
// the program's output go to stdout and stderr. The program says its exit code
// through window.cttExit (tests/support/web/GuiTestMain.cpp; emscripten's onExit
// too), carried by the page's one binding to the runner, window.cttDrive; an abort, an uncaught error, an unhandled rejection, a crashed page or the
// time running out (CYCLE_TIMER_WEB_TIMEOUT seconds, 280 by default, under CTest's
// 300) ends the run with a message and exit code 1.
//
// The program drives the browser through window.cttDrive(request) (JSON in, JSON
// out), the GUI test driver's primitives (tests/support/web/WebGuiBackend.cpp): real,
// trusted input through the DevTools protocol (Input.dispatchKeyEvent and
// dispatchMouseEvent), screenshots of a rectangle of the page as RGBA pixels, the
// accessibility tree's view of an element, and the clipboard.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.CYCLE_TIMER_CHROMIUM || '/usr/bin/chromium';
const TIMEOUT_S = Number(process.env.CYCLE_TIMER_WEB_TIMEOUT || 280);
const VIEWPORT = {width: 1280, height: 1024, deviceScaleFactor: 1};

const TYPES = {
  '.wasm': 'application/wasm',
  '.js': 'text/javascript',
  '.html': 'text/html; charset=utf-8',
  '.png': 'image/png',
  '.data': 'application/octet-stream',
};

function fail(message) {
  process.stderr.write(`browser-run: ${message}\n`, () => process.exit(1));
}

if (process.argv.length < 3) fail('usage: run.js PROGRAM.js [ARGUMENT...]');
const program = path.resolve(process.argv[2]);
const programArguments = process.argv.slice(3);
const folder = path.dirname(program);
const script = path.basename(program);
if (!fs.existsSync(program)) fail(`no such program: ${program}`);

// The variables of the runner's environment the program sees (a page has none of
// its own): the tests' settings (WINDOW_MODEL_*, CYCLE_TIMER_*) and GoogleTest's.
const FORWARDED = /^(WINDOW_MODEL_|CYCLE_TIMER_|GTEST_)/;
const ENVIRONMENT = Object.fromEntries(
    Object.entries(process.env).filter(([name]) => FORWARDED.test(name)));

// The site's stylesheet, which places the windows and their controls.
const STYLESHEET = path.join(__dirname, '..', '..', '..', '..', 'platform', 'web', 'site', 'page.css');

// The page: the site's stylesheet and desktop, the loader's settings, the program.
const PAGE = `<!DOCTYPE html>
<html lang="ru"><head><meta charset="utf-8"><title>test</title>
<link rel="stylesheet" href="/__runner__/page.css"></head>
<body>
<main id="ct-desktop"></main>
<script>
'use strict';
// One binding to the runner (each costs the page's start a while): the end of the
// run goes through it too.
window.cttExit = function(code) { window.cttDrive(JSON.stringify({op: 'exit', code: code})); };
window.cttAbort = function(what) { window.cttDrive(JSON.stringify({op: 'abort', what: String(what)})); };
window.cttEnvironment = ${JSON.stringify(ENVIRONMENT)};
var Module = {
  arguments: JSON.parse(decodeURIComponent(location.hash.slice(1) || '%5B%5D')),
  print: function(text) { console.log(text); },
  printErr: function(text) { console.error(text); },
  onAbort: function(what) { window.cttAbort('the program aborted: ' + what); },
  onExit: function(code) { window.cttExit(code); },
  saveAsDownload: true,
};
window.addEventListener('error', function(e) {
  window.cttAbort('uncaught error: ' + (e.error && e.error.stack || e.message));
});
window.addEventListener('unhandledrejection', function(e) {
  window.cttAbort('unhandled rejection: ' + (e.reason && e.reason.stack || e.reason));
});
</script>
<script src="${script}"></script>
</body></html>`;

function serve() {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const name = decodeURIComponent(url.pathname);
    if (name === '/__runner__.html') {
      response.writeHead(200, {'Content-Type': TYPES['.html'], 'Cache-Control': 'no-store'});
      response.end(PAGE);
      return;
    }
    if (name === '/__runner__/page.css') {
      response.writeHead(200, {'Content-Type': 'text/css', 'Cache-Control': 'no-store'});
      response.end(fs.readFileSync(STYLESHEET));
      return;
    }
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder + path.sep)) {
      response.writeHead(403);
      response.end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// ---------------------------------------------------------------------------
// PNG (8 bits per channel, not interlaced: what Chromium's screenshots are) to RGBA.

function decodePng(png) {
  let at = 8;
  let width = 0, height = 0, colorType = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unexpected PNG format');
      colorType = body[9];
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = {2: 3, 6: 4, 0: 1, 4: 2}[colorType];
  if (!channels) throw new Error(`unexpected PNG colour type ${colorType}`);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = up ? up[i] : 0;
      const c = up && i >= channels ? up[i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = value & 0xFF;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const s = i * channels;
    const grey = channels <= 2;
    rgba[i * 4] = rows[s];
    rgba[i * 4 + 1] = grey ? rows[s] : rows[s + 1];
    rgba[i * 4 + 2] = grey ? rows[s] : rows[s + 2];
    rgba[i * 4 + 3] = 255;
  }
  return {width, height, rgba};
}

// ---------------------------------------------------------------------------
// Keys: a Windows virtual-key code as the DevTools protocol's key event, with the
// key, code and text of a US keyboard.

const NAMED_KEYS = {
  0x08: ['Backspace', 'Backspace'], 0x09: ['Tab', 'Tab'], 0x0D: ['Enter', 'Enter', '\r'],
  0x10: ['Shift', 'ShiftLeft'], 0x11: ['Control', 'ControlLeft'], 0x12: ['Alt', 'AltLeft'],
  0x13: ['Pause', 'Pause'], 0x14: ['CapsLock', 'CapsLock'], 0x1B: ['Escape', 'Escape'],
  0x20: [' ', 'Space', ' '], 0x21: ['PageUp', 'PageUp'], 0x22: ['PageDown', 'PageDown'],
  0x23: ['End', 'End'], 0x24: ['Home', 'Home'], 0x25: ['ArrowLeft', 'ArrowLeft'],
  0x26: ['ArrowUp', 'ArrowUp'], 0x27: ['ArrowRight', 'ArrowRight'],
  0x28: ['ArrowDown', 'ArrowDown'], 0x2D: ['Insert', 'Insert'], 0x2E: ['Delete', 'Delete'],
  0x5D: ['ContextMenu', 'ContextMenu'],
  0x6A: ['*', 'NumpadMultiply', '*'], 0x6B: ['+', 'NumpadAdd', '+'],
  0x6D: ['-', 'NumpadSubtract', '-'], 0x6E: ['.', 'NumpadDecimal', '.'],
  0x6F: ['/', 'NumpadDivide', '/'], 0x90: ['NumLock', 'NumLock'],
};
// Unshifted and shifted characters of the punctuation keys and the digits.
const PUNCTUATION = {
  0xBA: [';:', 'Semicolon'], 0xBB: ['=+', 'Equal'], 0xBC: [',<', 'Comma'],
  0xBD: ['-_', 'Minus'], 0xBE: ['.>', 'Period'], 0xBF: ['/?', 'Slash'],
  0xC0: ['`~', 'Backquote'], 0xDB: ['[{', 'BracketLeft'], 0xDC: ['\\|', 'Backslash'],
  0xDD: [']}', 'BracketRight'], 0xDE: ['\'"', 'Quote'],
};
const SHIFTED_DIGITS = ')!@#$%^&*(';

// shift: the layer's bits (4 Shift, 8 Control, 32 Alt).
function keyEvent(vk, shift, down) {
  const withShift = (shift & 4) !== 0;
  const modifiers = ((shift & 32) ? 1 : 0) | ((shift & 8) ? 2 : 0) | (withShift ? 8 : 0);
  let key = '', code = '', text = '', location = 0;
  if (vk >= 0x41 && vk <= 0x5A) {
    const letter = String.fromCharCode(vk);
    key = withShift ? letter : letter.toLowerCase();
    code = 'Key' + letter;
    text = key;
  } else if (vk >= 0x30 && vk <= 0x39) {
    key = withShift ? SHIFTED_DIGITS[vk - 0x30] : String.fromCharCode(vk);
    code = 'Digit' + String.fromCharCode(vk);
    text = key;
  } else if (vk >= 0x60 && vk <= 0x69) {
    key = String(vk - 0x60);
    code = 'Numpad' + key;
    text = key;
    location = 3;
  } else if (vk >= 0x70 && vk <= 0x87) {
    key = code = 'F' + (vk - 0x6F);
  } else if (PUNCTUATION[vk]) {
    key = PUNCTUATION[vk][0][withShift ? 1 : 0];
    code = PUNCTUATION[vk][1];
    text = key;
  } else if (NAMED_KEYS[vk]) {
    [key, code, text = ''] = NAMED_KEYS[vk];
    if (code.startsWith('Numpad')) location = 3;
  } else {
    key = 'Unidentified';
  }
  // Control and Alt type nothing (the page makes Control's characters itself).
  if ((shift & (8 | 32)) !== 0) text = '';
  const event = {
    type: down ? (text ? 'keyDown' : 'rawKeyDown') : 'keyUp',
    modifiers, windowsVirtualKeyCode: vk, key, code, location,
  };
  if (down && text) {
    event.text = text;
    event.unmodifiedText = text;
  }
  return event;
}

// ---------------------------------------------------------------------------

async function main() {
  const server = await serve();
  const port = server.address().port;
  // A fresh profile for each run: the page's localStorage (the settings) starts empty.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cycle-timer-browser-'));
  // The browser's own temporary files (the profile's singleton lock) go inside the
  // run's folder too: a browser ended at once leaves them behind, and a shared
  // temporary folder filling up slows whatever lists it (a file dialog, say).
  const browserTemp = path.join(profile, 'tmp');
  fs.mkdirSync(browserTemp);
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: path.join(profile, 'data'),
    env: {...process.env, TMPDIR: browserTemp},
    defaultViewport: VIEWPORT,
    args: [
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
      '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run', '--no-default-browser-check',
      '--disable-extensions', '--disable-background-networking', '--disable-sync',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows', '--font-render-hinting=none',
      '--force-color-profile=srgb', '--hide-scrollbars', '--mute-audio',
    ],
  });
  let finished = false;
  const finish = async (code, message) => {
    if (finished) return;
    finished = true;
    // Console messages sent before the exit are handled before this event.
    await new Promise((resolve) => setImmediate(resolve));
    if (message) process.stderr.write(`browser-run: ${message}\n`);
    // Nothing of the page is kept: the browser's processes (their own group) end at
    // once instead of closing in order, which takes a while.
    const child = browser.process();
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch (error) {
      child.kill('SIGKILL');
    }
    await new Promise((resolve) => child.exitCode !== null || child.signalCode !== null
                                       ? resolve() : child.once('exit', resolve));
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 3});
    server.close();
    process.stdout.write('', () => process.exitCode = code);
  };
  const timer = setTimeout(() => finish(1, `no exit after ${TIMEOUT_S} s`), TIMEOUT_S * 1000);
  timer.unref();

  try {
    const [page] = await browser.pages();
    const session = await page.createCDPSession();
    await session.send('Emulation.setFocusEmulationEnabled', {enabled: true});
    // A saved file is offered as a download; the tests read its bytes in the
    // program's folder of downloads, and nothing lands in the user's own.
    await session.send('Browser.setDownloadBehavior', {behavior: 'deny'});
    await browser.defaultBrowserContext().overridePermissions(
        `http://127.0.0.1:${port}`, ['clipboard-read', 'clipboard-write',
                                     'clipboard-sanitized-write']);
    page.on('console', (message) => {
      const text = message.text() + '\n';
      if (message.type() === 'error' || message.type() === 'warn') process.stderr.write(text);
      else process.stdout.write(text);
    });
    page.on('pageerror', (error) => finish(1, `page error: ${error.stack || error}`));
    page.on('error', (error) => finish(1, `the page crashed: ${error}`));
    await page.exposeFunction('cttDrive', async (request) => {
      try {
        const asked = JSON.parse(request);
        if (asked.op === 'exit') return finish(Number(asked.code) | 0);
        if (asked.op === 'abort') return finish(1, asked.what);
        return JSON.stringify(await drive(page, session, asked));
      } catch (error) {
        return JSON.stringify({error: String(error && error.stack || error)});
      }
    });
    const address = `http://127.0.0.1:${port}/__runner__.html#` +
                    encodeURIComponent(JSON.stringify(programArguments));
    await page.goto(address, {waitUntil: 'load'});
  } catch (error) {
    await finish(1, String(error && error.stack || error));
  }
}

let pressedButtons = 0;  // the protocol's bits: 1 left, 2 right, 4 middle

async function drive(page, session, request) {
  switch (request.op) {
    case 'key':
      await session.send('Input.dispatchKeyEvent', keyEvent(request.vk, request.shift, request.down));
      return {};
    case 'mouse': {
      const buttonBit = {left: 1, right: 2, middle: 4}[request.button] || 0;
      if (request.type === 'mousePressed') pressedButtons |= buttonBit;
      if (request.type === 'mouseReleased') pressedButtons &= ~buttonBit;
      const event = {
        type: request.type, x: request.x, y: request.y, modifiers: request.modifiers || 0,
        button: request.button || 'none', clickCount: request.clickCount || 0,
        buttons: request.buttons !== undefined ? request.buttons : pressedButtons,
      };
      if (request.type === 'mouseWheel') {
        event.deltaX = 0;
        event.deltaY = request.deltaY;
      }
      await session.send('Input.dispatchMouseEvent', event);
      return {};
    }
    case 'screenshot': {
      const shot = await session.send('Page.captureScreenshot', {
        format: 'png', fromSurface: true, captureBeyondViewport: false,
        clip: {x: request.x, y: request.y, width: request.width, height: request.height, scale: 1},
      });
      const picture = decodePng(Buffer.from(shot.data, 'base64'));
      return {width: picture.width, height: picture.height, rgba: picture.rgba.toString('base64')};
    }
    case 'accessibility': {
      const {root} = await session.send('DOM.getDocument', {depth: 0});
      const {nodeId} = await session.send('DOM.querySelector', {nodeId: root.nodeId, selector: request.selector});
      if (!nodeId) return {found: false};
      const {nodes} = await session.send('Accessibility.getPartialAXTree', {nodeId, fetchRelatives: false});
      const node = nodes[0] || {};
      const property = (name) => (node.properties || []).find((p) => p.name === name);
      const readOnly = property('readonly');
      return {
        found: true,
        name: node.name ? String(node.name.value) : '',
        description: node.description ? String(node.description.value) : '',
        role: node.role ? String(node.role.value) : '',
        readOnly: !!(readOnly && readOnly.value && readOnly.value.value),
      };
    }
    default:
      throw new Error(`unknown request ${request.op}`);
  }
}

main();
