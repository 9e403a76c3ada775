// The built page in headless chromium, driven by real mouse, keyboard and touch input; its
// shared sessions, as every engine's, are in engines.test.mjs.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { launch } from './engines.mjs';
import { openProgram, replay, startServer } from './harness.mjs';
import { SurfaceSize, assertSamePicture, decodePng } from './pictures.mjs';

const siteDir = process.env.FERGUSON_SITE_DIR;
const faultDir = process.env.FERGUSON_FAULT_DIR;
const reviewedCurve = process.env.FERGUSON_REVIEWED_CURVE;
assert.ok(siteDir && faultDir && reviewedCurve, 'FERGUSON_SITE_DIR, FERGUSON_FAULT_DIR and FERGUSON_REVIEWED_CURVE');

// The fault page is a test's, so it has a server of its own, away from the site.
let server, faultServer, browser;
before(async () => {
  server = await startServer(siteDir);
  faultServer = await startServer(faultDir);
  browser = await launch('chromium');
});
after(async () => {
  await browser?.close();
  server?.stop();
  faultServer?.stop();
});

const open = (options) => openProgram(browser, server.url, options);

const solid = ([r, g, b], pixels) => Buffer.from(Array.from({length: pixels}, () => [r, g, b]).flat());
const white = solid([255, 255, 255], SurfaceSize * SurfaceSize);
const countColour = (rgb, [r, g, b]) => {
  let n = 0;
  for (let i = 0; i < rgb.length; i += 3) if (rgb[i] === r && rgb[i + 1] === g && rgb[i + 2] === b) ++n;
  return n;
};

// Four points that draw crosses, tangents and a curve wholly inside the area.
const FourPoints = [[60, 420], [160, 300], [330, 400], [440, 130]];

// The press sequence of the desktop's reviewed picture, a colour chosen halfway.
const DesktopCurve = [
  {kind: 'press', x: 200, y: 200, button: 'left'},
  {kind: 'press', x: 250, y: 250, button: 'right'},
  {kind: 'color', rgb: [0, 160, 0], confirm: true},
  {kind: 'press', x: 400, y: 120, button: 'middle'},
  {kind: 'press', x: 470, y: 60, button: 'left'},
];

async function expectedCurve() {
  const golden = decodePng(readFileSync(reviewedCurve));
  assert.equal(golden.width, SurfaceSize);
  return golden.rgb;
}

async function referenceAfterPresses(points) {
  const reference = await open();
  for (const [x, y] of points) await reference.press(x, y);
  const rgb = await reference.canvasRgb();
  await reference.close();
  return rgb;
}

// Where the page puts the windows and their parts: boxes in CSS pixels of the viewport.
function layout() {
  const box = e => {
    const r = e.getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  };
  const windowOf = caption => [...document.querySelectorAll('.fc-window')]
      .find(w => w.querySelector('.fc-caption').innerText === caption);
  const windows = ['Control Panel', 'Ferguson Curve'].map(caption => {
    const frame = windowOf(caption);
    return frame && {caption: frame.querySelector('.fc-caption').innerText, frame: box(frame),
                     client: box(frame.querySelector('.fc-client')), z: Number(getComputedStyle(frame).zIndex)};
  });
  const area = document.querySelector('canvas[aria-label="Drawing area"]');
  const panel = windowOf('Control Panel');
  const buttons = ['Clear', 'Exit', 'Curve Color'].map(caption => {
    const button = [...document.querySelectorAll('button')].find(b => b.textContent === caption);
    return {caption, tag: button.tagName, box: box(button)};
  });
  const texts = [...panel.querySelectorAll('*')].filter(e => e.children.length === 0 &&
                                                             e.textContent.includes('Set Points by Mouse'));
  return {windows, title: document.title, area: box(area), canvas: [area.width, area.height],
          rendering: getComputedStyle(area).imageRendering,
          swatch: box(panel.querySelector('canvas')), buttons, pointsText: texts.length};
}

test('start-up: both windows framed at their places, the area white, the swatch (0, 0, 200)', async () => {
  const program = await open();
  const seen = await program.tab.evaluate(layout);
  const [panel, drawing] = seen.windows;
  for (const [window, caption, left, top, width, height] of [[panel, 'Control Panel', 92, 70, 218, 131],
                                                            [drawing, 'Ferguson Curve', 321, 69, 502, 502]]) {
    assert.equal(window?.caption, caption);
    const {frame, client} = window;
    assert.deepEqual([frame.x, frame.y], [left, top], `${caption} at its described place`);
    assert.deepEqual([client.width, client.height], [width, height], `${caption}'s client size`);
    assert.ok(client.x > frame.x && client.y > frame.y && frame.width > width && frame.height > height,
              `${caption} has a frame and a title bar`);
  }
  assert.ok(panel.z > drawing.z, 'the control panel is on top');
  assert.equal(seen.title, 'Ferguson Curve');

  const {area} = seen, client = drawing.client;
  assert.deepEqual([area.x - client.x, area.y - client.y, area.width, area.height], [1, 1, 500, 500]);
  assert.deepEqual(seen.canvas, [500, 500]);
  assert.equal(seen.rendering, 'pixelated');
  assertSamePicture(await program.canvasRgb(), white, 'the area after start-up');

  const {swatch} = seen, panelClient = panel.client;
  assert.deepEqual([swatch.x - panelClient.x, swatch.y - panelClient.y, swatch.width, swatch.height],
                   [96, 72, 81, 25]);
  assert.deepEqual(await program.swatchRgb(), solid([0, 0, 200], 81 * 25));

  for (const [caption, left, top] of [['Clear', 13, 7], ['Exit', 98, 7], ['Curve Color', 8, 70]]) {
    const button = seen.buttons.find(b => b.caption === caption);
    assert.equal(button.tag, 'BUTTON');
    assert.deepEqual([button.box.x - panelClient.x, button.box.y - panelClient.y], [left, top],
                     `${caption} at its place`);
  }
  assert.equal(seen.pointsText, 1);
  await program.close();
});

// The served page's policy: its own files and the compilation of its WebAssembly, nothing
// else; an inline script and another origin's script, image or address are refused.
test("the served page's policy admits only its own files", async () => {
  const tab = await browser.open(server.url);
  const refused = await tab.evaluate(async () => {
    const seen = [];
    document.addEventListener('securitypolicyviolation', e => seen.push(e.effectiveDirective));
    const inline = document.createElement('script');
    inline.textContent = 'window.inlineRan = true;';
    document.body.append(inline);
    const foreign = document.createElement('script');
    foreign.src = 'http://127.0.0.2:9/x.js';
    document.body.append(foreign);
    new Image().src = 'http://127.0.0.2:9/x.png';
    await fetch('http://127.0.0.2:9/').catch(() => {});
    await new Promise(done => setTimeout(done, 500));
    return {seen: [...new Set(seen)].sort(), inlineRan: window.inlineRan === true};
  });
  assert.equal(refused.inlineRan, false, 'an inline script ran');
  assert.deepEqual(refused.seen, ['connect-src', 'img-src', 'script-src-elem']);
  await tab.close();
});

test("the desktop's reviewed curve, the same pixels in the page", async () => {
  const program = await open();
  await replay(program, DesktopCurve);
  assertSamePicture(await program.canvasRgb(), await expectedCurve(), 'the curve');
  assert.deepEqual(await program.swatchRgb(), solid([0, 160, 0], 81 * 25));
  await program.close();
});

test('at a device pixel ratio of 2 a press anywhere in a block selects its pixel, shown sharp', async () => {
  const program = await open({scale: 2});
  // A quarter of a CSS pixel in is the second device pixel of the block.
  await replay(program, DesktopCurve, 0.75);
  const canvas = await program.canvasRgb();
  assertSamePicture(canvas, await expectedCurve(), 'the curve at ratio 2');

  // On the screen each surface pixel is a 2 x 2 block of its own colour.
  const area = {...await program.origin(), width: SurfaceSize, height: SurfaceSize};
  const shot = decodePng(await program.tab.screenshot(area));
  assert.deepEqual([shot.width, shot.height], [1000, 1000]);
  const blocks = Buffer.alloc(canvas.length);
  for (let y = 0; y < SurfaceSize; ++y)
    for (let x = 0; x < SurfaceSize; ++x)
      for (const [dx, dy] of [[0, 0], [1, 0], [0, 1], [1, 1]]) {
        const from = ((2 * y + dy) * 1000 + 2 * x + dx) * 3, to = (y * SurfaceSize + x) * 3;
        if (dx === 0 && dy === 0) shot.rgb.copy(blocks, to, from, from + 3);
        else assert.ok(shot.rgb.subarray(from, from + 3).equals(blocks.subarray(to, to + 3)),
                       `device pixel (${2 * x + dx}, ${2 * y + dy}) belongs to the block of (${x}, ${y})`);
      }
  assertSamePicture(blocks, canvas, 'the screen at ratio 2');
  await program.close();
});

test('the chooser: modal, preselects the last confirmed colour, cancel changes nothing', async () => {
  const program = await open();
  assert.deepEqual(await program.openChooser(), [0, 0, 0], 'black at first, not the curve colour');
  // While it is open the drawing area takes no press.
  await program.press(100, 100);
  await program.typeColor([0, 160, 0]);
  await program.button('Cancel').click();
  await program.chooserClosed();
  assertSamePicture(await program.canvasRgb(), white, 'no press went through the chooser');
  assert.deepEqual(await program.swatchRgb(), solid([0, 0, 200], 81 * 25));

  assert.deepEqual(await program.openChooser(), [0, 0, 0], 'a cancel leaves the preselection');
  await program.typeColor([0, 160, 0]);
  await program.tab.key('Enter');  // confirms, as OK does
  await program.chooserClosed();
  assert.deepEqual(await program.swatchRgb(), solid([0, 160, 0], 81 * 25));

  assert.deepEqual(await program.openChooser(), [0, 160, 0], 'the confirmed colour is preselected');
  await program.typeColor([255, 255, 0]);
  await program.tab.key('Escape');
  await program.chooserClosed();
  assert.deepEqual(await program.swatchRgb(), solid([0, 160, 0], 81 * 25), 'Escape cancels');

  for (const [x, y] of FourPoints) await program.press(x, y);
  const curve = await program.canvasRgb();
  assert.ok(countColour(curve, [0, 160, 0]) > 100, 'the curve is drawn in the confirmed colour');
  assert.equal(countColour(curve, [255, 255, 0]), 0);
  await program.close();
});

test('Clear wipes the area and the next press starts a new set', async () => {
  const program = await open();
  for (const [x, y] of FourPoints.slice(0, 3)) await program.press(x, y);
  await program.button('Clear').click();
  assertSamePicture(await program.canvasRgb(), white, 'after Clear');
  await program.button('Clear').click();
  for (const [x, y] of FourPoints) await program.press(x, y);
  assertSamePicture(await program.canvasRgb(), await referenceAfterPresses(FourPoints), 'a set after Clear');
  await program.close();
});

test('every button and both presses of a double click are presses; no context menu', async () => {
  const program = await open();
  const [a, b, c] = FourPoints;
  await program.doubleClick(...a);
  await program.press(...b, 'right');
  await program.press(...c, 'middle');
  const menuShown = await program.tab.evaluate(() => {
    const event = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
    return document.querySelector('canvas[aria-label="Drawing area"]').dispatchEvent(event);
  });
  assert.equal(menuShown, false, 'the context menu is suppressed over the area');
  assertSamePicture(await program.canvasRgb(), await referenceAfterPresses([a, a, b, c]), 'four presses');
  await program.close();
});

test('a touch tap is one press', async () => {
  const program = await open({touch: true});
  for (const [x, y] of FourPoints) await program.tap(x, y);
  assertSamePicture(await program.canvasRgb(), await referenceAfterPresses(FourPoints), 'four taps');
  await program.close();
});

test('Tab moves Clear, Exit, Curve Color; Space presses the focused button', async () => {
  const program = await open();
  const key = name => program.tab.key(name);
  const focused = () => program.focused();
  const order = [];
  for (let i = 0; i < 3; ++i) {
    await key('Tab');
    order.push(await focused());
  }
  assert.deepEqual(order, ['Clear', 'Exit', 'Curve Color']);

  for (const [x, y] of FourPoints.slice(0, 2)) await program.press(x, y);
  await key('Shift+Tab');
  await key('Shift+Tab');
  assert.equal(await focused(), 'Clear');
  await key('Space');
  assertSamePicture(await program.canvasRgb(), white, 'Space on Clear');

  await key('Tab');
  await key('Tab');
  await key('Space');
  await program.chooserOpened();
  await key('Escape');
  await program.chooserClosed();
  assert.equal(await focused(), 'Curve Color', 'the focus comes back from the chooser');
  await key('Shift+Tab');
  await key('Space');
  await program.ended();
  await program.close();
});

test('Exit ends the program with the ended page, which starts it again', async () => {
  const program = await open();
  await program.press(...FourPoints[0]);
  await program.button('Exit').click();
  await program.ended();
  await program.button('Start again').click();
  await program.started();
  assertSamePicture(await program.canvasRgb(), white, 'a new start');
  await program.close();
});

test('closing the drawing window only hides it; closing the control panel ends the program', async () => {
  const program = await open();
  await program.press(...FourPoints[0]);
  await program.button('Close Ferguson Curve').click();
  assert.equal(await program.tab.evaluate(() => [...document.querySelectorAll('.fc-window')].some(
      w => w.getClientRects().length > 0 && w.querySelector('.fc-caption').textContent === 'Ferguson Curve')), false);
  // The program runs on: the hidden surface is cleared, and the colour can be chosen.
  await program.button('Clear').click();
  assertSamePicture(await program.canvasRgb(), white, 'the hidden surface after Clear');
  await program.chooseColor([255, 0, 0], true);
  assert.deepEqual(await program.swatchRgb(), solid([255, 0, 0], 81 * 25));
  await program.button('Close Control Panel').click();
  await program.ended();
  await program.close();

  const again = await open();
  await again.button('Close Control Panel').click();
  await again.ended();
  await again.close();
});

test('an error in a handler is shown in a modal message box, and the program goes on', async () => {
  const program = await openProgram(browser, faultServer.url);
  await program.button('Curve Color').click();
  const boxShown = shown => program.tab.waitFor(shown => document.querySelector('[role=alertdialog]')?.open === shown,
                                                shown);
  await boxShown(true);
  assert.equal(await program.tab.evaluate(() => document.querySelector('[role=alertdialog] p').innerText),
               'The colour chooser cannot open.');
  await program.press(...FourPoints[0]);  // the box is modal
  await program.button('OK').click();
  await boxShown(false);
  assertSamePicture(await program.canvasRgb(), white, 'no press went through the message box');
  assert.deepEqual(await program.swatchRgb(), solid([0, 0, 200], 81 * 25));
  for (const [x, y] of FourPoints) await program.press(x, y);
  assertSamePicture(await program.canvasRgb(), await referenceAfterPresses(FourPoints), 'presses after the box');
  await program.close();
});
