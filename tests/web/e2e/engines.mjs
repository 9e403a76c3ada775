// The page in browser engines other than chromium, each driven through its own WebDriver:
// Firefox ESR through WebDriver BiDi (puppeteer-core), WebKit's MiniBrowser through
// WebKitWebDriver under a private X server. A driver offers only what the program's steps
// need: run a function in the page, click at a whole CSS pixel, press keys and type.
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

// What the program's steps do on the page, whatever the engine.
export class EngineProgram {
  constructor(driver) { this.driver = driver; }

  async started() {
    await this.driver.waitFor(() => {
      const swatch = document.querySelector('.fc-window canvas');
      return swatch && swatch.width === 81 && swatch.getContext('2d').getImageData(0, 0, 1, 1).data[2] === 200;
    });
  }

  // The centre of the visible element chosen by selector and text.
  async centreOf(selector, text) {
    const centre = await this.driver.evaluate((selector, text) => {
      const element = [...document.querySelectorAll(selector)]
          .find(e => e.getClientRects().length > 0 && (text === null || e.textContent === text));
      if (!element) return null;
      const box = element.getBoundingClientRect();
      return {x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2)};
    }, selector, text ?? null);
    assert.ok(centre, `no ${selector} ${text ?? ''} on the page`);
    return centre;
  }

  button(caption) {
    return {click: async () => {
      const {x, y} = await this.centreOf('button', caption);
      await this.driver.click(x, y);
    }};
  }

  // The drivers move the pointer in whole CSS pixels: the first whole position on the
  // surface pixel.
  async pixelAt(x, y) {
    const o = await this.driver.evaluate(() => {
      const box = document.querySelector('canvas[aria-label="Drawing area"]').getBoundingClientRect();
      return {x: box.x, y: box.y};
    });
    return [Math.ceil(o.x + x), Math.ceil(o.y + y)];
  }

  async press(x, y, button = 'left') { await this.driver.click(...await this.pixelAt(x, y), {button}); }
  async doubleClick(x, y) { await this.driver.click(...await this.pixelAt(x, y), {count: 2}); }

  async chooseColor(rgb, confirm) {
    await this.button('Curve Color').click();
    await this.driver.waitFor(() => document.querySelector('dialog.fc-chooser')?.open === true);
    for (const [name, value] of [['red', rgb[0]], ['green', rgb[1]], ['blue', rgb[2]]]) {
      const {x, y} = await this.centreOf(`dialog.fc-chooser input[name=${name}]`);
      await this.driver.click(x, y);
      await this.driver.selectAll();
      await this.driver.type(String(value));
    }
    await this.button(confirm ? 'OK' : 'Cancel').click();
    await this.driver.waitFor(() => document.querySelector('dialog.fc-chooser').open === false);
  }

  async canvasRgb(selector = 'canvas[aria-label="Drawing area"]') {
    const base64 = await this.driver.evaluate(selector => {
      const canvas = document.querySelector(selector);
      const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < rgba.length; i += 4) text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
      return btoa(text);
    }, selector);
    return Buffer.from(base64, 'base64');
  }

  async swatchRgb() { return this.canvasRgb('.fc-window canvas:not([aria-label="Drawing area"])'); }

  async ended() {
    await this.driver.waitFor(() => !document.getElementById('ended').hidden);
    assert.equal(await this.driver.evaluate(() => document.querySelectorAll('.fc-window').length), 0);
  }

  async focusedCaption() { return this.driver.evaluate(() => document.activeElement.textContent); }

  async focusButton(caption) {
    await this.driver.evaluate(caption => [...document.querySelectorAll('button')].find(b => b.textContent === caption)
                                              .focus(), caption);
  }
}

// Firefox ESR, headless; its console errors are kept for the test to check.
export async function launchFirefox() {
  const home = mkdtempSync(join(tmpdir(), 'ferguson-firefox-'));
  const browser = await puppeteer.launch({browser: 'firefox', headless: true,
                                          env: privateEnvironment(home, {MOZ_HEADLESS: '1'}),
                                          executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr'});
  return {
    name: 'Firefox',
    async open(url) {
      const page = await browser.newPage();
      await page.setViewport({width: 900, height: 640});
      const errors = [];
      page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
      page.on('pageerror', error => errors.push(error.message));
      const driver = {
        page, errors,
        evaluate: (fn, ...args) => page.evaluate(fn, ...args),
        waitFor: fn => page.waitForFunction(fn),
        click: (x, y, {button = 'left', count = 1} = {}) => page.mouse.click(x, y, {button, count}),
        key: name => page.keyboard.press(name),
        selectAll: async () => {
          await page.keyboard.down('Control');
          await page.keyboard.press('a');
          await page.keyboard.up('Control');
        },
        type: text => page.keyboard.type(text),
        close: async () => {
          await page.close();
          assert.deepEqual(errors, [], 'the console shows no error');
        },
      };
      await page.goto(url);
      return driver;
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
  const keyCodes = {Tab: '\uE004', Enter: '\uE007', Space: ' '};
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
        evaluate,
        async waitFor(fn) {
          for (let i = 0; i < 200; ++i) {
            if (await evaluate(fn)) return;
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
        key: name => keys([{type: 'keyDown', value: keyCodes[name]}, {type: 'keyUp', value: keyCodes[name]}]),
        selectAll: () => keys([{type: 'keyDown', value: '\uE009'}, {type: 'keyDown', value: 'a'},
                               {type: 'keyUp', value: 'a'}, {type: 'keyUp', value: '\uE009'}]),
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
