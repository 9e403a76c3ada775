// The page in Firefox ESR, headless, driven through its own WebDriver BiDi by real mouse and
// keyboard input: the same pixels as chromium's for every shared session, served and as
// the single file, and the same behaviour of the windows, the chooser and the keys.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { SurfaceSize, assertSameSurface, launchFirefox, listSessions, readPpm, startServer } from './harness.mjs';

const webDir = process.env.FERGUSON_WEB_DIR;
const sessionsDir = process.env.FERGUSON_SESSIONS_DIR;
assert.ok(webDir && sessionsDir, 'FERGUSON_WEB_DIR and FERGUSON_SESSIONS_DIR');

let server, browser;
before(async () => {
  server = await startServer(webDir);
  browser = await launchFirefox();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

// The program in a page of its own, with what the harness's chromium program offers the
// shared steps: presses on surface pixels, the buttons by caption, the chooser, the canvas.
class FirefoxProgram {
  static async open(url) {
    const page = await browser.newPage();
    await page.setViewport({width: 900, height: 640});
    const program = new FirefoxProgram(page);
    await page.goto(url);
    await program.started();
    return program;
  }

  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('console', message => { if (message.type() === 'error') this.errors.push(message.text()); });
    page.on('pageerror', error => this.errors.push(error.message));
  }

  async started() {
    await this.page.waitForFunction(() => {
      const swatch = document.querySelector('.fc-window canvas');
      return swatch && swatch.width === 81 && swatch.getContext('2d').getImageData(0, 0, 1, 1).data[2] === 200;
    });
  }

  // The centre of the visible element chosen by selector and text.
  async centreOf(selector, text) {
    const centre = await this.page.evaluate((selector, text) => {
      const element = [...document.querySelectorAll(selector)]
          .find(e => e.getClientRects().length > 0 && (text === undefined || e.textContent === text));
      if (!element) return null;
      const box = element.getBoundingClientRect();
      return {x: box.x + box.width / 2, y: box.y + box.height / 2};
    }, selector, text);
    assert.ok(centre, `no ${selector} ${text ?? ''} on the page`);
    return centre;
  }

  button(caption) {
    return {click: async () => {
      const {x, y} = await this.centreOf('button', caption);
      await this.page.mouse.click(x, y);
    }};
  }

  async areaOrigin() {
    return this.page.evaluate(() => {
      const box = document.querySelector('canvas[aria-label="Drawing area"]').getBoundingClientRect();
      return {x: box.x, y: box.y};
    });
  }

  // The driver moves the pointer in whole CSS pixels: the first whole position on the
  // surface pixel.
  async pixelAt(x, y) {
    const o = await this.areaOrigin();
    return [Math.ceil(o.x + x), Math.ceil(o.y + y)];
  }

  async press(x, y, button = 'left') {
    await this.page.mouse.click(...await this.pixelAt(x, y), {button});
  }

  async doubleClick(x, y) {
    await this.page.mouse.click(...await this.pixelAt(x, y), {count: 2});
  }

  async chooseColor(rgb, confirm) {
    await this.button('Curve Color').click();
    await this.page.waitForFunction(() => document.querySelector('dialog.fc-chooser')?.open === true);
    for (const [name, value] of [['red', rgb[0]], ['green', rgb[1]], ['blue', rgb[2]]]) {
      const {x, y} = await this.centreOf(`dialog.fc-chooser input[name=${name}]`);
      await this.page.mouse.click(x, y, {count: 3});
      await this.page.keyboard.down('Control');
      await this.page.keyboard.press('a');
      await this.page.keyboard.up('Control');
      await this.page.keyboard.type(String(value));
    }
    await this.button(confirm ? 'OK' : 'Cancel').click();
    await this.page.waitForFunction(() => document.querySelector('dialog.fc-chooser').open === false);
  }

  async canvasRgb(selector = 'canvas[aria-label="Drawing area"]') {
    const base64 = await this.page.evaluate(selector => {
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
    await this.page.waitForFunction(() => !document.getElementById('ended').hidden);
    assert.equal(await this.page.evaluate(() => document.querySelectorAll('.fc-window').length), 0);
  }

  async close() {
    const errors = this.errors.slice();
    await this.page.close();
    assert.deepEqual(errors, [], 'the console shows no error');
  }
}

async function replay(program, steps) {
  for (const step of steps) {
    switch (step.kind) {
      case 'press': await program.press(step.x, step.y, step.button); break;
      case 'double': await program.doubleClick(step.x, step.y); break;
      case 'clear': await program.button('Clear').click(); break;
      case 'color': await program.chooseColor(step.rgb, step.confirm); break;
      case 'exit': break;
    }
  }
}

const solid = ([r, g, b], pixels) => Buffer.from(Array.from({length: pixels}, () => [r, g, b]).flat());
const white = solid([255, 255, 255], SurfaceSize * SurfaceSize);

for (const [where, url] of [['served', () => server.url],
                            ['as the single file', () => pathToFileURL(join(webDir, 'ferguson-curve.html')).href]]) {
  test(`every shared session gives the expected surface byte for byte, ${where}`, async () => {
    for (const session of listSessions(sessionsDir)) {
      const program = await FirefoxProgram.open(url());
      await replay(program, session.steps);
      assertSameSurface(await program.canvasRgb(), readPpm(session.expected), session.name);
      await program.close();
    }
  });
}

test('start-up, the chooser confirmed and cancelled, Clear, Exit and the ended page', async () => {
  const program = await FirefoxProgram.open(server.url);
  assertSameSurface(await program.canvasRgb(), white, 'the area at start');
  assert.deepEqual(await program.swatchRgb(), solid([0, 0, 200], 81 * 25));
  await program.chooseColor([255, 0, 0], true);
  assert.deepEqual(await program.swatchRgb(), solid([255, 0, 0], 81 * 25));
  await program.chooseColor([0, 255, 0], false);
  assert.deepEqual(await program.swatchRgb(), solid([255, 0, 0], 81 * 25), 'a cancel kept the colour');
  await program.press(100, 100);
  assert.notDeepEqual(await program.canvasRgb(), white, 'no cross drawn');
  await program.button('Clear').click();
  assertSameSurface(await program.canvasRgb(), white, 'after Clear');
  await program.button('Exit').click();
  await program.ended();
  await program.button('Start again').click();
  await program.started();
  await program.close();
});

// The keys the driver sends reach the page as real key events, but Firefox takes no
// default action of Space or Enter from them, so only the order of Tab is checked here.
test('Tab moves Clear, Exit, Curve Color', async () => {
  const program = await FirefoxProgram.open(server.url);
  const {page} = program;
  await page.evaluate(() => [...document.querySelectorAll('button')].find(b => b.textContent === 'Clear').focus());
  const order = [];
  for (let i = 0; i < 3; ++i) {
    order.push(await page.evaluate(() => document.activeElement.textContent));
    await page.keyboard.press('Tab');
  }
  assert.deepEqual(order, ['Clear', 'Exit', 'Curve Color']);
  await program.close();
});
