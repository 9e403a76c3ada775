// The browsers that drive the page, behind one small interface, so that a test is written
// once and runs in every engine it applies to: chromium through its DevTools protocol and
// Firefox ESR through WebDriver BiDi, both by puppeteer-core, and WebKit's MiniBrowser
// through WebKitWebDriver under a private X server.
//
// launch(engine, options) gives a browser; its open(url, options) gives a tab of the page,
// and its close() ends it and removes its home. A tab offers what the tests' steps need:
//   evaluate(fn, ...args)   runs fn in the page, with its result
//   waitFor(fn, ...args)    until fn is true in the page
//   click(x, y, {button, count}), tap(x, y)   at a point of the viewport, in CSS pixels
//   key(name)               a key, or keys held together: 'Tab', 'Shift+Tab', 'Control+A'
//   type(text)
//   errors                  what the console reported as an error, and uncaught exceptions
//   close()
// wholePixels says that the pointer goes only to whole CSS pixels. Chromium's tabs also
// tap(x, y) at a whole CSS pixel, take a screenshot(box) of the viewport as a PNG in device
// pixels, take the options of launchChromium's open, and give puppeteer's page as page,
// for what only chromium checks.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { privateEnvironment, removeHome } from './harness.mjs';

// A private desktop session on a free display, from the tests' launcher, for a browser
// that needs an X server. It lasts until its input closes.
async function startXServer() {
  const session = spawn(new URL('../../support/desktop-session', import.meta.url).pathname, ['--serve'],
                        {stdio: ['pipe', 'pipe', 'inherit']});
  let served = '';
  const display = await new Promise((resolve, reject) => {
    session.on('exit', code => reject(new Error(`desktop-session ended with ${code}`)));
    session.stdout.on('data', data => {
      served += data;
      if (/^READY$/m.test(served)) resolve(served.match(/^DISPLAY=(.*)$/m)[1]);
    });
  });
  return {display, stop: () => new Promise(done => {
    session.on('exit', done);
    session.stdin.end();
  })};
}

const Viewport = {width: 900, height: 640};
const WaitSeconds = 30;

// A tab of puppeteer's page: its console's errors are kept, its own page is at hand.
async function puppeteerTab(page, url, close, wholePixels = false) {
  const errors = [];
  page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', error => errors.push(error.message));
  const tab = {
    page, errors, close,
    wholePixels,
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    waitFor: (fn, ...args) => page.waitForFunction(fn, {timeout: WaitSeconds * 1000}, ...args),
    click: (x, y, {button = 'left', count = 1} = {}) => page.mouse.click(x, y, {button, count}),
    tap: (x, y) => page.touchscreen.tap(x, y),
    async key(name) {
      // WebDriver BiDi knows Space only as ' '.
      const keys = name.split('+').map(key => (key === 'Space' ? ' ' : key.length === 1 ? key.toLowerCase() : key));
      const pressed = keys.pop();
      for (const key of keys) await page.keyboard.down(key);
      await page.keyboard.press(pressed);
      for (const key of keys.reverse()) await page.keyboard.up(key);
    },
    type: text => page.keyboard.type(text),
    screenshot: async box => Buffer.from(await page.screenshot({clip: box})),
  };
  if (url) await page.goto(url);
  return tab;
}

// Headless chromium, each tab in a context of its own unless the browser keeps a profile,
// as a user's browser does: service workers and installed web apps need one.
// A tab's options: its viewport's width and height, its device pixel ratio (scale), a
// touch screen, a phone's or tablet's browser (mobile: the page's viewport tag is obeyed),
// the page's policy bypassed, and a function run in the page before its own scripts
// (beforeLoad).
export async function launchChromium({profile = false} = {}) {
  const home = mkdtempSync(join(tmpdir(), 'ferguson-browser-'));
  // The sandbox needs user namespaces, which a container may not give; the pages are the
  // tests' own.
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    env: privateEnvironment(home), userDataDir: profile ? join(home, 'profile') : undefined});
  return {
    name: 'chromium',
    async open(url, {width = Viewport.width, height = Viewport.height, scale = 1, touch = false, mobile = false,
                     bypassCSP = false, beforeLoad} = {}) {
      const context = profile ? null : await browser.createBrowserContext();
      const page = await (context ?? browser).newPage();
      await page.setViewport({width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: mobile});
      if (bypassCSP) await page.setBypassCSP(true);
      if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
      return puppeteerTab(page, url, () => (context ?? page).close());
    },
    async close() {
      await browser.close();
      await removeHome(home);
    },
  };
}

// Firefox ESR, headless.
export async function launchFirefox() {
  const home = mkdtempSync(join(tmpdir(), 'ferguson-firefox-'));
  const browser = await puppeteer.launch({browser: 'firefox', headless: true,
                                          env: privateEnvironment(home, {MOZ_HEADLESS: '1'}),
                                          executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr'});
  return {
    name: 'Firefox',
    async open(url) {
      const page = await browser.newPage();
      await page.setViewport(Viewport);
      return puppeteerTab(page, url, () => page.close(), true);
    },
    async close() {
      await browser.close();
      await removeHome(home);
    },
  };
}

// WebKit's MiniBrowser in a private X server, one session at a time as its driver allows.
// The driver's own presses of the right and middle buttons leave the button held, so those
// presses are real X input, put where the driver's pointer would be.
export async function launchWebKit() {
  const home = mkdtempSync(join(tmpdir(), 'ferguson-webkit-'));
  const x = await startXServer();
  const env = privateEnvironment(home, {DISPLAY: x.display});
  const port = 4400 + (process.pid % 500);
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], {env, stdio: 'ignore'});
  const base = `http://127.0.0.1:${port}`;
  async function wd(method, path, body) {
    for (let attempt = 0; ; ++attempt) {
      try {
        const response = await fetch(base + path, {method, headers: {'content-type': 'application/json'},
                                                   body: body && JSON.stringify(body)});
        const answer = await response.json();
        if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(answer.value)}`);
        return answer.value;
      } catch (error) {
        if (attempt > 50 || error.message.startsWith(method)) throw error;
        await new Promise(done => setTimeout(done, 100));  // the driver is still starting
      }
    }
  }
  const minibrowser = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
  const {sessionId} = await wd('POST', '/session', {capabilities: {alwaysMatch: {
    'webkitgtk:browserOptions': {binary: minibrowser, args: ['--automation']}}}});
  const session = `/session/${sessionId}`;
  const evaluate = (fn, ...args) =>
      wd('POST', `${session}/execute/sync`, {script: `return (${fn}).apply(null, arguments);`, args});
  const pointer = (actions) => wd('POST', `${session}/actions`, {actions: [
    {type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions}]});
  const keys = (actions) => wd('POST', `${session}/actions`, {actions: [{type: 'key', id: 'keyboard', actions}]});
  const xdotool = (...args) => assert.equal(spawnSync('xdotool', args, {env}).status, 0, `xdotool ${args}`);
  const keyCodes = {Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', Space: ' ', Shift: '\uE008', Control: '\uE009',
                    ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015'};
  const keyValue = name => keyCodes[name] ?? (name.length === 1 ? name.toLowerCase() : assert.fail(`no key ${name}`));
  // Where the page's viewport lies on the X screen: a real pointer move, as the page saw it.
  async function viewportOnScreen() {
    await evaluate(() => {
      window.fcLastMove = null;
      addEventListener('pointermove', e => { window.fcLastMove = [e.clientX, e.clientY]; });
    });
    xdotool('mousemove', '410', '410');
    for (let i = 0; i < 50; ++i) {
      const seen = await evaluate(() => window.fcLastMove);
      if (seen) return {x: 410 - seen[0], y: 410 - seen[1]};
      await new Promise(done => setTimeout(done, 100));
    }
    throw new Error('the page saw no pointer move from the X server');
  }
  // The page's count of pointer releases, which a real click adds to once the page has it.
  const releases = () => evaluate(() => {
    if (window.fcReleases === undefined) {
      window.fcReleases = 0;
      addEventListener('pointerup', () => ++window.fcReleases, true);
    }
    return window.fcReleases;
  });
  return {
    name: 'WebKit',
    async open(url) {
      await wd('POST', `${session}/url`, {url});
      let viewport = null;
      return {
        errors: [],
        wholePixels: true,
        evaluate,
        async waitFor(fn, ...args) {
          for (const end = Date.now() + WaitSeconds * 1000; Date.now() < end;) {
            if (await evaluate(fn, ...args)) return;
            await new Promise(done => setTimeout(done, 50));
          }
          throw new Error(`the page never came to ${fn}`);
        },
        async click(x, y, {button = 'left', count = 1} = {}) {
          if (button !== 'left') {
            viewport ??= await viewportOnScreen();
            const before = await releases();
            xdotool('mousemove', String(viewport.x + x), String(viewport.y + y));
            xdotool('click', {middle: '2', right: '3'}[button]);
            for (let i = 0; i < 100 && await releases() === before; ++i) await new Promise(done => setTimeout(done, 50));
            return;
          }
          const once = [{type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}];
          await pointer([{type: 'pointerMove', x, y, origin: 'viewport'}, ...Array(count).fill(once).flat()]);
        },
        key: name => {
          const held = name.split('+').map(keyValue);
          return keys([...held.map(value => ({type: 'keyDown', value})),
                       ...held.reverse().map(value => ({type: 'keyUp', value}))]);
        },
        type: text => keys([...text].flatMap(c => [{type: 'keyDown', value: c}, {type: 'keyUp', value: c}])),
        close: async () => {},
      };
    },
    async close() {
      await wd('DELETE', session).catch(() => {});
      driverProcess.kill();
      await x.stop();
      await removeHome(home);
    },
  };
}

// The browser of an engine: chromium, firefox or webkit.
export function launch(engine, options) {
  const launchers = {chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit};
  assert.ok(engine in launchers, `no engine "${engine}": chromium, firefox or webkit`);
  return launchers[engine](options);
}
