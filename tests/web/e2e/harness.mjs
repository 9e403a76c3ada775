// What the page's tests share, in every browser: its file server, the browsers' homes, the
// program driven through real input (the pointer, the keyboard and the touch screen of the
// browser, never the page's own script), the shared sessions and their surfaces.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { rm } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { SurfaceSize } from './pictures.mjs';

export { SurfaceSize };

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

const Area = 'canvas[aria-label="Drawing area"]';
const Swatch = '.fc-window canvas:not([aria-label="Drawing area"])';

// The program started in a tab of its own; every message the console reports as an error,
// and every uncaught exception, is kept for the test to check.
export async function openProgram(browser, url, options) {
  const program = new Program(await browser.open(url, options));
  await program.started();
  return program;
}

// What the program's steps do on the page, in any engine's tab.
export class Program {
  constructor(tab) { this.tab = tab; }

  get errors() { return this.tab.errors; }

  // Both windows up and the swatch painted: the start-up is over.
  async started() {
    await this.tab.waitFor(() => {
      const shown = caption => [...document.querySelectorAll('.fc-window')].some(
          w => w.getClientRects().length > 0 && w.querySelector('.fc-caption').textContent === caption);
      const swatch = document.querySelector('.fc-window canvas');
      return shown('Control Panel') && shown('Ferguson Curve') && swatch && swatch.width === 81 &&
             swatch.getContext('2d').getImageData(0, 0, 1, 1).data[2] === 200;
    });
  }

  // The centre, in whole CSS pixels, of the visible element that selector picks whose name
  // is name: its label, or else its text; once there is one. A control's label is the one
  // that holds it, as all the page's labels do, not the first of its labels list: WebKit
  // 2.50's web process aborts when it sweeps such a list after the page has been loaded
  // again (a release assertion in the list's destructor).
  async centreOf(selector, name = null) {
    const centre = (selector, name) => {
      const nameOf = e => e.getAttribute('aria-label') ?? (e.closest('label') ?? e).textContent.trim();
      const element = [...document.querySelectorAll(selector)]
          .find(e => e.getClientRects().length > 0 && (name === null || nameOf(e) === name));
      if (!element) return null;
      const box = element.getBoundingClientRect();
      return {x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2)};
    };
    await this.tab.waitFor(centre, selector, name);
    return this.tab.evaluate(centre, selector, name);
  }

  // The visible button of that name; a window's close button is named "Close " and its
  // caption.
  button(name) {
    return {
      click: async () => {
        const {x, y} = await this.centreOf('button', name);
        await this.tab.click(x, y);
      },
      focus: () => this.tab.evaluate(name => [...document.querySelectorAll('button')].find(
          b => b.getClientRects().length > 0 && (b.getAttribute('aria-label') ?? b.textContent.trim()) === name)
          .focus(), name),
    };
  }

  focused() { return this.tab.evaluate(() => document.activeElement?.textContent); }

  // The top-left corner of the drawing area in CSS pixels of the page.
  origin() {
    return this.tab.evaluate(selector => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return {x: box.x, y: box.y};
    }, Area);
  }

  // Where a press on surface pixel (x, y) goes: offset CSS pixels into it, or the first
  // whole CSS pixel on it where the input goes only to whole ones.
  async pointAt(x, y, offset, whole = this.tab.wholePixels) {
    const o = await this.origin();
    if (whole) return [Math.ceil(o.x + x), Math.ceil(o.y + y)];
    return [o.x + x + offset, o.y + y + offset];
  }

  // A press and release at surface pixel (x, y).
  async press(x, y, button = 'left', offset = 0.5) {
    await this.tab.click(...await this.pointAt(x, y, offset), {button});
  }
  async doubleClick(x, y, offset = 0.5) { await this.tab.click(...await this.pointAt(x, y, offset), {count: 2}); }
  async tap(x, y) { await this.tab.tap(...await this.pointAt(x, y, 0, true)); }

  // The chooser open, and a mark for chooserClosed: a listener of its close, which runs after
  // the program's own, once the program has taken the answer and shown it.
  async chooserOpened() {
    await this.tab.waitFor(() => document.querySelector('dialog.fc-chooser')?.open === true);
    await this.tab.evaluate(() => {
      window.fcChooserClosed = false;
      document.querySelector('dialog.fc-chooser').addEventListener('close', () => { window.fcChooserClosed = true; },
                                                                   {once: true});
    });
  }

  async chooserClosed() {
    await this.tab.waitFor(() => window.fcChooserClosed === true &&
                                 document.querySelector('dialog.fc-chooser').open === false);
  }

  // Opens the chooser with a click on "Curve Color" and returns the colour it shows.
  async openChooser() {
    await this.button('Curve Color').click();
    await this.chooserOpened();
    return this.chosenParts();
  }

  chosenParts() {
    return this.tab.evaluate(() => ['Red', 'Green', 'Blue'].map(name => Number(
        [...document.querySelectorAll('dialog.fc-chooser input')].find(i => i.closest('label')?.textContent.trim() === name)
            .value)));
  }

  // Types the three parts into the open chooser with the keyboard.
  async typeColor([r, g, b]) {
    for (const [name, value] of [['Red', r], ['Green', g], ['Blue', b]]) {
      const {x, y} = await this.centreOf('dialog.fc-chooser input', name);
      await this.tab.click(x, y);
      await this.tab.key('Control+A');
      await this.tab.type(String(value));
    }
  }

  // A point set from the keyboard: Tab until the drawing area has the focus, as a keyboard
  // user reaches it, the keys, and Tab once more, which takes the focus and the cursor from
  // the picture. Done once the area's description tells of the new point.
  async setPointByKeys(keys) {
    const focused = () => this.tab.evaluate(a => document.activeElement === document.querySelector(a), Area);
    const description = () => this.tab.evaluate(a => document.querySelector(a).getAttribute('aria-description'), Area);
    for (let i = 0; i < 12 && !(await focused()); ++i) await this.tab.key('Tab');
    assert.ok(await focused(), 'Tab does not reach the drawing area');
    for (const key of keys.slice(0, -1)) await this.tab.key(key);
    const before = await description();
    await this.tab.key(keys.at(-1));
    await this.tab.waitFor((a, before) => document.querySelector(a).getAttribute('aria-description') !== before,
                           Area, before);
    await this.tab.key('Tab');
    assert.ok(!(await focused()), 'Tab does not leave the drawing area');
  }

  async chooseColor(rgb, confirm) {
    await this.openChooser();
    await this.typeColor(rgb);
    await this.button(confirm ? 'OK' : 'Cancel').click();
    await this.chooserClosed();
  }

  // The canvas's backing store as R, G, B bytes, row 0 first.
  async canvasRgb(selector = Area) {
    const base64 = await this.tab.evaluate(selector => {
      const canvas = document.querySelector(selector);
      const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < rgba.length; i += 4) text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
      return btoa(text);
    }, selector);
    return Buffer.from(base64, 'base64');
  }

  swatchRgb() { return this.canvasRgb(Swatch); }

  async ended() {
    await this.tab.waitFor(() => document.getElementById('ended').getClientRects().length > 0);
    assert.equal(await this.tab.evaluate(() => document.querySelectorAll('.fc-window').length), 0,
                 'the windows are gone at the end');
  }

  // The page shows no error on the console; then it is closed.
  async close() {
    const errors = this.errors.slice();
    await this.tab.close();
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
      case 'keys':
        assert.equal(words.length, 4, where);
        assert.ok(['space', 'enter'].includes(words[3]), where);
        steps.push({kind: 'keys', x: number(words[1]), y: number(words[2]), enter: words[3] === 'enter'});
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

// The keys of each "keys" step in turn, from where the program's keyboard cursor is as the
// replay sees it: (250, 250) at the start, moved by nothing but these keys. Along x, then
// y: Shift and an arrow (ten pixels) while ten or more remain, then single arrows; then
// Space or Enter.
export function keyboardWalk() {
  const at = [250, 250];
  return step => {
    const keys = [];
    for (const [axis, less, more, target] of [[0, 'ArrowLeft', 'ArrowRight', step.x],
                                              [1, 'ArrowUp', 'ArrowDown', step.y]]) {
      while (at[axis] !== target) {
        const gap = target - at[axis], pixels = Math.abs(gap) >= 10 ? 10 : 1;
        keys.push((pixels === 10 ? 'Shift+' : '') + (gap < 0 ? less : more));
        at[axis] += Math.sign(gap) * pixels;
      }
    }
    keys.push(step.enter ? 'Enter' : 'Space');
    return keys;
  };
}

// Runs the steps through real input; "exit" is left to the caller.
export async function replay(program, steps, offset = 0.5) {
  const walk = keyboardWalk();
  for (const step of steps) {
    switch (step.kind) {
      case 'press': await program.press(step.x, step.y, step.button, offset); break;
      case 'double': await program.doubleClick(step.x, step.y, offset); break;
      case 'clear': await program.button('Clear').click(); break;
      case 'color': await program.chooseColor(step.rgb, step.confirm); break;
      case 'keys': await program.setPointByKeys(walk(step)); break;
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

