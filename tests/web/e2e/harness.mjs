// Drives the built page in the system's chromium, headless, through real input: the
// pointer, the keyboard and the touch screen of the browser, never the page's own script.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export { SurfaceSize } from './pictures.mjs';

// The built folder served as it is by the static file server that scripts/web runs, on a
// free port or on the one given.
const serveScript = join(dirname(fileURLToPath(import.meta.url)), '../../../platform/web/serve.py');
export async function startServer(dir, port = 0) {
  const server = spawn('python3', ['-u', serveScript, dir, String(port)], {stdio: ['ignore', 'pipe', 'ignore']});
  const bound = await new Promise((resolve, reject) => {
    server.on('exit', code => reject(new Error(`the file server ended with ${code}`)));
    server.stdout.on('data', data => {
      const match = /port (\d+)/.exec(String(data));
      if (match) resolve(match[1]);
    });
  });
  return {url: `http://127.0.0.1:${bound}/`, port: bound, stop: () => new Promise(done => {
    server.on('exit', done);
    server.kill();
  })};
}

// Every browser is kept away from the user's own session: no display, no session bus, and
// a home and runtime folder of its own; settings of the browser's own (a display of the
// test's) come on top.
export function privateEnvironment(home, extra = {}) {
  const env = {...process.env, HOME: home, XDG_RUNTIME_DIR: home};
  for (const name of ['DISPLAY', 'WAYLAND_DISPLAY', 'DBUS_SESSION_BUS_ADDRESS']) delete env[name];
  return {...env, ...extra};
}

// A browser's home goes with all it holds, also a file system that a portal the browser
// started mounted there (the document portal's, at doc/), which would keep it from going.
export async function removeHome(home) {
  const points = readFileSync('/proc/self/mounts', 'utf8').split('\n').map(line => line.split(' ')[1])
      .filter(point => point?.startsWith(home + '/'));
  for (const point of points.reverse()) {
    if (spawnSync('umount', ['-l', point]).status !== 0) spawnSync('fusermount3', ['-u', '-z', point]);
  }
  await rm(home, {recursive: true, force: true, maxRetries: 20, retryDelay: 250});
}

function browserOptions(home) {
  return {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    env: privateEnvironment(home),
  };
}

export async function launchBrowser() {
  const home = mkdtempSync(join(tmpdir(), 'ferguson-browser-'));
  const browser = await chromium.launch(browserOptions(home));
  browser.on('disconnected', () => removeHome(home));
  return browser;
}

// A browser with a profile that it keeps, as a user's browser does: service workers and
// installed web apps need one. Its close() ends it and removes the profile, which the
// browser may still be writing as it goes.
export async function launchWithProfile(options = {}) {
  const home = mkdtempSync(join(tmpdir(), 'ferguson-browser-'));
  const context = await chromium.launchPersistentContext(join(home, 'profile'), {
    ...browserOptions(home), viewport: {width: 900, height: 640}, ...options});
  return {context, close: async () => {
    await context.close();
    await removeHome(home);
  }};
}

// The program started in a page of its own; every message the console reports as an
// error, and every uncaught exception, is kept for the test to check.
export async function openProgram(browser, url, options = {}) {
  const context = await browser.newContext({viewport: {width: 900, height: 640}, ...options});
  const program = watch(await context.newPage());
  await program.page.goto(url);
  await program.started();
  return program;
}

// The program in a page of a context of the test's own, before it is opened.
export function watch(page) {
  page.setDefaultTimeout(10000);
  const errors = [];
  page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', error => errors.push(error.message));
  return new Program(page, page.context(), errors);
}

export class Program {
  constructor(page, context, errors) {
    this.page = page;
    this.context = context;
    this.errors = errors;
    this.area = page.locator('canvas[aria-label="Drawing area"]');
    this.panel = page.locator('.fc-window', {hasText: 'Control Panel'});
    this.drawing = page.locator('.fc-window', {hasText: 'Ferguson Curve'});
    this.swatch = this.panel.locator('canvas');
    this.chooser = page.locator('dialog.fc-chooser');
  }

  // Both windows up and the swatch painted: the start-up is over.
  async started() {
    await this.panel.waitFor();
    await this.drawing.waitFor();
    await this.page.waitForFunction(() => {
      const swatch = document.querySelector('.fc-window canvas');
      return swatch && swatch.width === 81 && swatch.getContext('2d').getImageData(0, 0, 1, 1).data[2] === 200;
    });
  }

  button(caption) { return this.page.getByRole('button', {name: caption, exact: true}); }

  // The top-left corner of the drawing area in CSS pixels of the page.
  async origin() {
    const box = await this.area.boundingBox();
    return {x: box.x, y: box.y};
  }

  // A press and release at surface pixel (x, y); offset is where in the pixel, in CSS pixels.
  async press(x, y, button = 'left', offset = 0.5) {
    const o = await this.origin();
    await this.page.mouse.click(o.x + x + offset, o.y + y + offset, {button});
  }

  async doubleClick(x, y, offset = 0.5) {
    const o = await this.origin();
    await this.page.mouse.dblclick(o.x + x + offset, o.y + y + offset);
  }

  async tap(x, y, offset = 0.5) {
    const o = await this.origin();
    await this.page.touchscreen.tap(o.x + x + offset, o.y + y + offset);
  }

  // Opens the chooser with a click on "Curve Color" and returns the colour it shows.
  async openChooser() {
    await this.button('Curve Color').click();
    await this.chooser.waitFor();
    return this.chosenParts();
  }

  async chosenParts() {
    const parts = [];
    for (const name of ['Red', 'Green', 'Blue'])
      parts.push(Number(await this.chooser.getByLabel(name, {exact: true}).inputValue()));
    return parts;
  }

  // Types the three parts into the open chooser with the keyboard.
  async typeColor([r, g, b]) {
    for (const [name, value] of [['Red', r], ['Green', g], ['Blue', b]]) {
      await this.chooser.getByLabel(name, {exact: true}).click({clickCount: 3});
      await this.page.keyboard.type(String(value));
    }
  }

  async chooseColor(rgb, confirm) {
    await this.openChooser();
    await this.typeColor(rgb);
    await this.chooser.getByRole('button', {name: confirm ? 'OK' : 'Cancel'}).click();
    await this.chooser.waitFor({state: 'hidden'});
  }

  // The canvas's backing store as R, G, B bytes, row 0 first.
  async canvasRgb(locator = this.area) {
    const base64 = await locator.evaluate(canvas => {
      const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const rgb = new Uint8Array(rgba.length / 4 * 3);
      for (let i = 0, o = 0; i < rgba.length; i += 4, o += 3) rgb.set(rgba.subarray(i, i + 3), o);
      let text = '';
      for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
      return btoa(text);
    });
    return Buffer.from(base64, 'base64');
  }

  async ended() {
    await this.page.locator('#ended').waitFor();
    assert.equal(await this.page.locator('.fc-window').count(), 0, 'the windows are gone at the end');
  }

  // The page shows no error on the console; then it is closed.
  async close() {
    const errors = this.errors.slice();
    await this.context.close();
    assert.deepEqual(errors, [], 'the console shows no error');
  }
}

// A session of the shared format: one step a line.
export function parseSession(text) {
  const steps = [];
  for (const [index, raw] of text.split('\n').entries()) {
    const line = raw.trim();
    if (line === '' || line.startsWith('#')) continue;
    const words = line.split(' ');
    const where = `line ${index + 1}: "${line}"`;
    const number = (word) => {
      assert.match(word, /^\d+$/, `${where} has "${word}" for a number`);
      return Number(word);
    };
    switch (words[0]) {
      case 'press':
        assert.equal(words.length, 4, where);
        assert.ok(['left', 'right', 'middle'].includes(words[3]), where);
        steps.push({kind: 'press', x: number(words[1]), y: number(words[2]), button: words[3]});
        break;
      case 'double':
        assert.equal(words.length, 3, where);
        steps.push({kind: 'double', x: number(words[1]), y: number(words[2])});
        break;
      case 'clear':
      case 'exit':
        assert.equal(words.length, 1, where);
        steps.push({kind: words[0]});
        break;
      case 'color':
        assert.equal(words.length, 5, where);
        assert.ok(['confirm', 'cancel'].includes(words[4]), where);
        steps.push({kind: 'color', rgb: words.slice(1, 4).map(number), confirm: words[4] === 'confirm'});
        break;
      default:
        assert.fail(`${where} is no step of a session`);
    }
  }
  assert.ok(steps.every((step, i) => step.kind !== 'exit' || i === steps.length - 1), '"exit" only comes last');
  return steps;
}

// Runs the steps through real input; "exit" is left to the caller.
export async function replay(program, steps, offset = 0.5) {
  for (const step of steps) {
    switch (step.kind) {
      case 'press': await program.press(step.x, step.y, step.button, offset); break;
      case 'double': await program.doubleClick(step.x, step.y, offset); break;
      case 'clear': await program.button('Clear').click(); break;
      case 'color': await program.chooseColor(step.rgb, step.confirm); break;
      case 'exit': break;
    }
  }
}

// The shared sessions that sessions.txt names, in its order, each with its reviewed picture.
export function listSessions(dir) {
  return readFileSync(join(dir, 'sessions.txt'), 'utf8').split('\n').map(line => line.trim()).filter(Boolean)
    .map(name => ({name, steps: parseSession(readFileSync(join(dir, `${name}.session`), 'utf8')),
                   expected: join(dir, `${name}.png`)}));
}
