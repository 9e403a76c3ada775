// The page on screens of every device pixel ratio, and on phones and tablets, in headless
// chromium: each picture pixel an even k x k block of device pixels, presses on any device
// pixel of a block, the layouts, and the close buttons from the keyboard.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch } from './engines.mjs';
import { listSessions, openProgram, replay, startServer } from './harness.mjs';
import { SurfaceSize, assertSamePicture, decodePng, readPng } from './pictures.mjs';

const siteDir = process.env.FERGUSON_SITE_DIR;
const sessionsDir = process.env.FERGUSON_SESSIONS_DIR;
assert.ok(siteDir && sessionsDir, 'FERGUSON_SITE_DIR and FERGUSON_SESSIONS_DIR');

let server, browser;
before(async () => {
  server = await startServer(siteDir);
  browser = await launch('chromium');
});
after(async () => {
  await browser?.close();
  server?.stop();
});

// Desktop screens: the ratio and the block that the rule gives it in a viewport wide
// enough for the whole picture.
const Ratios = [[1, 1], [1.25, 1], [1.5, 1], [1.75, 2], [2, 2], [3, 3]];
const Desktop = {width: 900, height: 700};

// Phones and tablets: where the windows go and the block of their picture.
const Devices = [
  {name: 'a phone', width: 390, height: 844, ratio: 3, block: 2, layout: 'stacked'},
  {name: 'a tablet', width: 768, height: 1024, ratio: 2, block: 2, layout: 'side by side'},
  {name: 'a small tablet', width: 600, height: 960, ratio: 2, block: 2, layout: 'stacked'},
  {name: 'a tablet on its side', width: 1024, height: 768, ratio: 2, block: 2, layout: 'at their places'},
];

const open = (ratio, viewport = Desktop, touch = false) =>
  openProgram(browser, server.url, {...viewport, scale: ratio, mobile: touch, touch});

// The picture on the screen: its first device pixel, taken from its box as the browser
// rounds it, and the device pixels of the block. The screenshot below shows whether the
// browser really draws it there.
async function screenPicture(program) {
  const {box, ratio} = await program.tab.evaluate(() => {
    const r = document.querySelector('canvas[aria-label="Drawing area"]').getBoundingClientRect();
    return {box: {x: r.x, y: r.y, width: r.width, height: r.height}, ratio: devicePixelRatio};
  });
  const left = Math.round(box.x * ratio), top = Math.round(box.y * ratio);
  const width = Math.round((box.x + box.width) * ratio) - left;
  const height = Math.round((box.y + box.height) * ratio) - top;
  assert.equal(width, height, 'the picture is square on the screen');
  assert.equal(width % SurfaceSize, 0, `the picture is ${width} device pixels wide, not whole blocks`);
  return {ratio, left, top, block: width / SurfaceSize};
}

// A tap at a point of the viewport in CSS pixels, fractions kept: puppeteer's own taps
// go to whole CSS pixels, which miss most device pixels at a ratio above 1.
const touchSessions = new WeakMap();
async function tapAt(program, x, y) {
  if (!touchSessions.has(program)) touchSessions.set(program, await program.tab.page.createCDPSession());
  const cdp = touchSessions.get(program);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// A press (or a tap) on one device pixel of the screen, at its centre.
async function pressDevice(program, screen, x, y, {button = 'left', touch = false} = {}) {
  const at = [(x + 0.5) / screen.ratio, (y + 0.5) / screen.ratio];
  if (touch) await tapAt(program, ...at);
  else await program.tab.click(...at, {button});
}

// The program's steps with every press on the last device pixel of its picture pixel's
// block, as a tap where the screen is touched.
function onDevicePixels(program, screen, touch) {
  const device = (v) => v * screen.block + screen.block - 1;
  return Object.assign(Object.create(program), {
    press: (x, y, button) => pressDevice(program, screen, screen.left + device(x), screen.top + device(y),
                                         {button, touch: touch && button === 'left'}),
    doubleClick: (x, y) => program.tab.click((screen.left + device(x) + 0.5) / screen.ratio,
                                             (screen.top + device(y) + 0.5) / screen.ratio, {count: 2}),
  });
}

// Every device pixel of the picture on the screen is the colour of its picture pixel.
// The screenshot is of the viewport, in device pixels.
async function assertShownInBlocks(program, screen, expected, what) {
  // The drawing window in front, where no other window's shadow falls on it, and two
  // frames, so that the screen shows the page's last change.
  const caption = await program.centreOf('.fc-caption', 'Ferguson Curve');
  await program.tab.click(caption.x, caption.y);
  await program.tab.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
  const shot = decodePng(await program.tab.screenshot());
  const k = screen.block;
  assert.ok(screen.left + SurfaceSize * k <= shot.width && screen.top + SurfaceSize * k <= shot.height,
            `${what}: the picture is inside the viewport`);
  for (let y = 0; y < SurfaceSize * k; ++y) {
    const row = ((screen.top + y) * shot.width + screen.left) * 3;
    for (let x = 0; x < SurfaceSize * k; ++x) {
      const from = row + x * 3, pixel = (Math.floor(y / k) * SurfaceSize + Math.floor(x / k)) * 3;
      if (shot.rgb[from] !== expected[pixel] || shot.rgb[from + 1] !== expected[pixel + 1] ||
          shot.rgb[from + 2] !== expected[pixel + 2])
        assert.fail(`${what}: device pixel (${x}, ${y}) of the picture is (${[...shot.rgb.subarray(from, from + 3)]}), ` +
                    `its picture pixel (${Math.floor(x / k)}, ${Math.floor(y / k)}) is ` +
                    `(${[...expected.subarray(pixel, pixel + 3)]})`);
    }
  }
}

// The reviewed sessions; their last step, an exit, is left out here.
const sessions = () => listSessions(sessionsDir);
// Every one at a ratio with a fraction and blocks of 2, where a press most easily falls
// into the block beside; the first one at each other ratio, since the ratio, not the
// session, decides the blocks.
const sessionsAt = ratio => sessions().filter((_, i) => ratio === 1.75 || i === 0);

test('at every device pixel ratio each picture pixel is an even block, and sessions come out byte for byte',
     async () => {
  for (const [ratio, block] of Ratios) {
    for (const session of sessionsAt(ratio)) {
      const program = await open(ratio);
      const screen = await screenPicture(program);
      assert.equal(screen.block, block, `the block at a ratio of ${ratio}`);
      await replay(onDevicePixels(program, screen, false), session.steps);
      const expected = readPng(session.expected).rgb;
      assertSamePicture(await program.canvasRgb(), expected, `${session.name} at a ratio of ${ratio}`);
      await assertShownInBlocks(program, screen, expected, `${session.name} at a ratio of ${ratio}`);
      await program.close();
    }
  }
});

// Blocks at the corners, on the edges and inside. A press on one is the first point of a
// curve whose other three are inside, so that the picture shows where it was, also where
// its cross does not fit; a press on a neighbouring pixel shows otherwise.
const Blocks = [[0, 0], [499, 0], [0, 499], [499, 499], [250, 0], [0, 137], [250, 250], [333, 417]];
const Rest = [[260, 200], [300, 330], [180, 260]];
const beside = ([x, y]) => [x === 0 ? 1 : x - 1, y];

async function curvePictures() {
  const program = await open(1);
  const pictures = new Map();
  for (const first of [...Blocks, ...Blocks.map(beside)]) {
    for (const [x, y] of [first, ...Rest]) await program.press(x, y);
    pictures.set(String(first), await program.canvasRgb());
    await program.button('Clear').click();
  }
  await program.close();
  for (const block of Blocks)
    assert.notDeepEqual(pictures.get(String(block)), pictures.get(String(beside(block))),
                        `a first point on (${block}) shows apart from one beside it`);
  return pictures;
}

async function assertEveryDevicePixelOfBlocks(program, screen, pictures, touch, what) {
  const k = screen.block;
  for (const [x, y] of Blocks)
    for (let dy = 0; dy < k; ++dy)
      for (let dx = 0; dx < k; ++dx) {
        await pressDevice(program, screen, screen.left + x * k + dx, screen.top + y * k + dy, {touch});
        for (const [rx, ry] of Rest) await pressDevice(program, screen, screen.left + rx * k, screen.top + ry * k, {touch});
        assertSamePicture(await program.canvasRgb(), pictures.get(String([x, y])),
                          `${what}: device pixel (${dx}, ${dy}) of the block of (${x}, ${y})`);
        await program.button('Clear').click();
      }
}

test('a press on any device pixel of a block sets that block\'s picture pixel, at every ratio', async () => {
  const pictures = await curvePictures();
  for (const [ratio] of Ratios) {
    const program = await open(ratio);
    await assertEveryDevicePixelOfBlocks(program, await screenPicture(program), pictures, false,
                                         `a ratio of ${ratio}`);
    await program.close();
  }
});

test('a new device pixel ratio is followed at once, without a reload', async () => {
  const program = await open(1);
  const {page} = program.tab;
  await page.evaluate(() => { window.notReloaded = true; });
  const session = sessions()[0];
  const expected = readPng(session.expected).rgb;
  for (const [ratio, block] of [[2, 2], [1.5, 1], [3, 3], [1.25, 1], [1.75, 2]]) {
    await page.setViewport({...Desktop, deviceScaleFactor: ratio});
    await program.tab.waitFor(r => devicePixelRatio === r, ratio);
    // A screen shows a frame of the new ratio at once, and with it the page's media query
    // of the old one reports its change; headless chromium makes that frame only when a
    // picture of the screen is asked for, however many animation frames pass. The page's
    // script follows in the frame after.
    await page.screenshot();
    await page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
    const screen = await screenPicture(program);
    assert.equal(screen.block, block, `the block after a change to ${ratio}`);
    await program.button('Clear').click();
    await replay(onDevicePixels(program, screen, false), session.steps);
    await assertShownInBlocks(program, screen, expected, `after a change to ${ratio}`);
  }
  assert.equal(await page.evaluate(() => window.notReloaded), true, 'the page was not reloaded');
  await program.close();
});

async function layoutOf(program) {
  return program.tab.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
    };
    const windows = [...document.querySelectorAll('.fc-window')];
    return {
      scrollWidth: document.documentElement.scrollWidth, innerWidth, scale: visualViewport.scale,
      panel: box(windows.find(w => w.textContent.includes('Control Panel'))),
      drawing: box(windows.find(w => w.textContent.includes('Ferguson Curve'))),
      buttons: [...document.querySelectorAll('.fc-window button')].map(b => ({name: b.getAttribute('aria-label') ||
                                                                            b.textContent, ...box(b)})),
    };
  });
}

test('phones and tablets: no zooming out, no sideways scroll, buttons for fingers, taps drawing exactly',
     async () => {
  const session = sessions()[0];
  const pictures = await curvePictures();
  for (const device of Devices) {
    const program = await open(device.ratio, {width: device.width, height: device.height}, true);
    const layout = await layoutOf(program);
    assert.equal(layout.scale, 1, `${device.name}: the page is not zoomed`);
    assert.ok(layout.scrollWidth <= layout.innerWidth, `${device.name}: ${layout.scrollWidth} wide in ` +
              `${layout.innerWidth}`);
    assert.equal(layout.innerWidth, device.width, `${device.name}: the viewport is the screen's width`);
    for (const window of [layout.panel, layout.drawing])
      assert.ok(window.left >= 0 && window.right <= device.width, `${device.name}: a window fits the width`);
    assert.equal(layout.buttons.length, 5, 'three buttons and two close buttons');
    for (const button of layout.buttons)
      assert.ok(button.width >= 24 && button.height >= 24,
                `${device.name}: "${button.name}" is ${button.width} x ${button.height}`);
    const placed = {
      'stacked': layout.panel.bottom <= layout.drawing.top && layout.panel.left === layout.drawing.left,
      'side by side': layout.panel.right <= layout.drawing.left && layout.panel.top === layout.drawing.top,
      'at their places': layout.panel.left === 92 && layout.drawing.left === 321,
    };
    assert.ok(placed[device.layout], `${device.name}: the windows ${device.layout}, ${JSON.stringify(layout)}`);

    const screen = await screenPicture(program);
    assert.equal(screen.block, device.block, `${device.name}: the block`);
    await assertEveryDevicePixelOfBlocks(program, screen, pictures, true, device.name);
    await replay(onDevicePixels(program, screen, true), session.steps);
    const expected = readPng(session.expected).rgb;
    assertSamePicture(await program.canvasRgb(), expected, `${session.name} on ${device.name}`);
    await assertShownInBlocks(program, screen, expected, `${session.name} on ${device.name}`);
    await program.close();
  }
});

// Tab reaches the close buttons after the panel's three buttons, which keep their order.
const focusedName = tab => tab.evaluate(() => document.activeElement?.getAttribute('aria-label') ||
                                             document.activeElement?.textContent);
async function tabTo(tab, name) {
  const seen = [];
  for (let i = 0; i < 12 && seen.at(-1) !== name; ++i) {
    await tab.key('Tab');
    seen.push(await focusedName(tab));
  }
  assert.equal(seen.at(-1), name, `Tab reaches "${name}": ${JSON.stringify(seen)}`);
  return seen;
}

// In the page: whether the window of that caption is shown, as shown says.
const windowIs = (caption, shown) => [...document.querySelectorAll('.fc-window')].some(
    w => w.getClientRects().length > 0 && w.querySelector('.fc-caption').textContent === caption) === shown;

test('Tab reaches both close buttons, and Space and Enter on them close the windows', async () => {
  for (const [drawingKey, panelKey] of [['Enter', 'Space'], ['Space', 'Enter']]) {
    const program = await open(1);
    const {tab} = program;
    const order = await tabTo(tab, 'Close Ferguson Curve');
    assert.deepEqual(order.slice(0, 4), ['Clear', 'Exit', 'Curve Color', 'Close Control Panel']);
    await tab.key(drawingKey);
    await tab.waitFor(windowIs, 'Ferguson Curve', false);
    assert.equal(await tab.evaluate(windowIs, 'Control Panel', true), true, `${drawingKey} closed only the drawing window`);
    await tab.key('Shift+Tab');
    assert.equal(await focusedName(tab), 'Close Control Panel');
    await tab.key(panelKey);
    await program.ended();
    await program.close();
  }
});
