// The built page in headless chromium, driven by real mouse, keyboard and touch input.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { launchBrowser, listSessions, openProgram, replay, startServer } from './harness.mjs';
import { SurfaceSize, assertSamePicture, decodePng, readPng } from './pictures.mjs';

const siteDir = process.env.FERGUSON_SITE_DIR;
const singleFile = process.env.FERGUSON_SINGLE_FILE;
const faultDir = process.env.FERGUSON_FAULT_DIR;
const sessionsDir = process.env.FERGUSON_SESSIONS_DIR;
const reviewedCurve = process.env.FERGUSON_REVIEWED_CURVE;
assert.ok(siteDir && singleFile && faultDir && sessionsDir && reviewedCurve,
          'FERGUSON_SITE_DIR, FERGUSON_SINGLE_FILE, FERGUSON_FAULT_DIR, FERGUSON_SESSIONS_DIR and FERGUSON_REVIEWED_CURVE');

// The fault page is a test's, so it has a server of its own, away from the site.
let server, faultServer, browser;
before(async () => {
  server = await startServer(siteDir);
  faultServer = await startServer(faultDir);
  browser = await launchBrowser();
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

const expectedCurve = () => readPng(reviewedCurve);

async function referenceAfterPresses(points) {
  const reference = await open();
  for (const [x, y] of points) await reference.press(x, y);
  const rgb = await reference.canvasRgb();
  await reference.close();
  return rgb;
}

test('start-up: both windows framed at their places, the area white, the swatch (0, 0, 200)', async () => {
  const program = await open();
  const { page } = program;
  for (const [window, caption, left, top, width, height] of [[program.panel, 'Control Panel', 92, 70, 218, 131],
                                                            [program.drawing, 'Ferguson Curve', 321, 69, 502, 502]]) {
    assert.equal(await window.locator('.fc-caption').innerText(), caption);
    const frame = await window.boundingBox();
    assert.deepEqual([frame.x, frame.y], [left, top], `${caption} at its described place`);
    const client = await window.locator('.fc-client').boundingBox();
    assert.deepEqual([client.width, client.height], [width, height], `${caption}'s client size`);
    assert.ok(client.x > frame.x && client.y > frame.y && frame.width > width && frame.height > height,
              `${caption} has a frame and a title bar`);
  }
  const zOf = (window) => window.evaluate(w => Number(getComputedStyle(w).zIndex));
  assert.ok(await zOf(program.panel) > await zOf(program.drawing), 'the control panel is on top');
  assert.equal(await page.title(), 'Ferguson Curve');

  const client = await program.drawing.locator('.fc-client').boundingBox();
  const area = await program.area.boundingBox();
  assert.deepEqual([area.x - client.x, area.y - client.y, area.width, area.height], [1, 1, 500, 500]);
  assert.deepEqual(await program.area.evaluate(c => [c.width, c.height]), [500, 500]);
  assert.equal(await program.area.evaluate(c => getComputedStyle(c).imageRendering), 'pixelated');
  assertSamePicture(await program.canvasRgb(), white, 'the area after start-up');

  const swatchBox = await program.swatch.boundingBox();
  const panelClient = await program.panel.locator('.fc-client').boundingBox();
  assert.deepEqual([swatchBox.x - panelClient.x, swatchBox.y - panelClient.y, swatchBox.width, swatchBox.height],
                   [96, 72, 81, 25]);
  assert.deepEqual(await program.canvasRgb(program.swatch), solid([0, 0, 200], 81 * 25));

  for (const [caption, left, top] of [['Clear', 13, 7], ['Exit', 98, 7], ['Curve Color', 8, 70]]) {
    const button = program.button(caption);
    assert.equal(await button.evaluate(b => b.tagName), 'BUTTON');
    const box = await button.boundingBox();
    assert.deepEqual([box.x - panelClient.x, box.y - panelClient.y], [left, top], `${caption} at its place`);
  }
  assert.equal(await program.panel.getByText('Set Points by Mouse').count(), 1);
  await program.close();
});

test('every shared session gives the expected surface byte for byte', async () => {
  const sessions = listSessions(sessionsDir);
  assert.ok(sessions.length > 0, `sessions in ${sessionsDir}`);
  for (const session of sessions) {
    const program = await open();
    await replay(program, session.steps);
    assertSamePicture(await program.canvasRgb(), readPng(session.expected), session.name);
    if (session.steps.at(-1)?.kind === 'exit') {
      await program.button('Exit').click();
      await program.ended();
    }
    await program.close();
  }
});

// The whole program in one file, opened as a double click opens it; its policy refuses
// nothing it needs (a refusal would be on the console).
test('the single file, opened from file://, gives every shared session byte for byte', async () => {
  for (const session of listSessions(sessionsDir)) {
    const program = await openProgram(browser, pathToFileURL(singleFile).href);
    await replay(program, session.steps);
    assertSamePicture(await program.canvasRgb(), readPng(session.expected), session.name);
    if (session.steps.at(-1)?.kind === 'exit') {
      await program.button('Exit').click();
      await program.ended();
      await program.button('Start again').click();
      await program.started();
    }
    await program.close();
  }
});

// The served page's policy: its own files and the compilation of its WebAssembly, nothing
// else; an inline script and another origin's script, image or address are refused.
test("the served page's policy admits only its own files", async () => {
  const page = await browser.newPage();
  await page.goto(server.url);
  const refused = await page.evaluate(async () => {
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
  await page.close();
});

test("the desktop's reviewed curve, the same pixels in the page", async () => {
  const program = await open();
  await replay(program, DesktopCurve);
  assertSamePicture(await program.canvasRgb(), expectedCurve(), 'the curve');
  assert.deepEqual(await program.canvasRgb(program.swatch), solid([0, 160, 0], 81 * 25));
  await program.close();
});

test('at a device pixel ratio of 2 a press anywhere in a block selects its pixel, shown sharp', async () => {
  const program = await open({deviceScaleFactor: 2});
  // A quarter of a CSS pixel in is the second device pixel of the block.
  await replay(program, DesktopCurve, 0.75);
  const canvas = await program.canvasRgb();
  assertSamePicture(canvas, expectedCurve(), 'the curve at ratio 2');

  // On the screen each surface pixel is a 2 x 2 block of its own colour.
  const shot = decodePng(await program.area.screenshot({scale: 'device'}));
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
  await program.chooser.getByRole('button', {name: 'Cancel'}).click();
  await program.chooser.waitFor({state: 'hidden'});
  assertSamePicture(await program.canvasRgb(), white, 'no press went through the chooser');
  assert.deepEqual(await program.canvasRgb(program.swatch), solid([0, 0, 200], 81 * 25));

  assert.deepEqual(await program.openChooser(), [0, 0, 0], 'a cancel leaves the preselection');
  await program.typeColor([0, 160, 0]);
  await program.page.keyboard.press('Enter');  // confirms, as OK does
  await program.chooser.waitFor({state: 'hidden'});
  assert.deepEqual(await program.canvasRgb(program.swatch), solid([0, 160, 0], 81 * 25));

  assert.deepEqual(await program.openChooser(), [0, 160, 0], 'the confirmed colour is preselected');
  await program.typeColor([255, 255, 0]);
  await program.page.keyboard.press('Escape');
  await program.chooser.waitFor({state: 'hidden'});
  assert.deepEqual(await program.canvasRgb(program.swatch), solid([0, 160, 0], 81 * 25), 'Escape cancels');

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
  const menuShown = await program.area.evaluate(canvas => {
    const event = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
    return canvas.dispatchEvent(event);
  });
  assert.equal(menuShown, false, 'the context menu is suppressed over the area');
  assertSamePicture(await program.canvasRgb(), await referenceAfterPresses([a, a, b, c]), 'four presses');
  await program.close();
});

test('a touch tap is one press', async () => {
  const program = await open({hasTouch: true});
  for (const [x, y] of FourPoints) await program.tap(x, y);
  assertSamePicture(await program.canvasRgb(), await referenceAfterPresses(FourPoints), 'four taps');
  await program.close();
});

test('Tab moves Clear, Exit, Curve Color; Space presses the focused button', async () => {
  const program = await open();
  const { page } = program;
  const focused = () => page.evaluate(() => document.activeElement?.textContent);
  const order = [];
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.press('Tab');
    order.push(await focused());
  }
  assert.deepEqual(order, ['Clear', 'Exit', 'Curve Color']);

  for (const [x, y] of FourPoints.slice(0, 2)) await program.press(x, y);
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(), 'Clear');
  await page.keyboard.press('Space');
  assertSamePicture(await program.canvasRgb(), white, 'Space on Clear');

  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Space');
  await program.chooser.waitFor();
  await page.keyboard.press('Escape');
  await program.chooser.waitFor({state: 'hidden'});
  assert.equal(await focused(), 'Curve Color', 'the focus comes back from the chooser');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Space');
  await program.ended();
  await program.close();
});

test('Exit ends the program with the ended page, which starts it again', async () => {
  const program = await open();
  await program.press(...FourPoints[0]);
  await program.button('Exit').click();
  await program.ended();
  await program.page.getByRole('button', {name: 'Start again'}).click();
  await program.started();
  assertSamePicture(await program.canvasRgb(), white, 'a new start');
  await program.close();
});

test('closing the drawing window only hides it; closing the control panel ends the program', async () => {
  const program = await open();
  await program.press(...FourPoints[0]);
  await program.drawing.getByRole('button', {name: 'Close'}).click();
  assert.equal(await program.drawing.isVisible(), false);
  // The program runs on: the hidden surface is cleared, and the colour can be chosen.
  await program.button('Clear').click();
  assertSamePicture(await program.canvasRgb(), white, 'the hidden surface after Clear');
  await program.chooseColor([255, 0, 0], true);
  assert.deepEqual(await program.canvasRgb(program.swatch), solid([255, 0, 0], 81 * 25));
  await program.panel.getByRole('button', {name: 'Close'}).click();
  await program.ended();
  await program.close();

  const again = await open();
  await again.panel.getByRole('button', {name: 'Close'}).click();
  await again.ended();
  await again.close();
});

test('an error in a handler is shown in a modal message box, and the program goes on', async () => {
  const program = await openProgram(browser, faultServer.url);
  await program.button('Curve Color').click();
  const box = program.page.getByRole('alertdialog');
  await box.waitFor();
  assert.equal(await box.locator('p').innerText(), 'The colour chooser cannot open.');
  await program.press(...FourPoints[0]);  // the box is modal
  await box.getByRole('button', {name: 'OK'}).click();
  await box.waitFor({state: 'hidden'});
  assertSamePicture(await program.canvasRgb(), white, 'no press went through the message box');
  assert.deepEqual(await program.canvasRgb(program.swatch), solid([0, 0, 200], 81 * 25));
  for (const [x, y] of FourPoints) await program.press(x, y);
  assertSamePicture(await program.canvasRgb(), await referenceAfterPresses(FourPoints), 'presses after the box');
  await program.close();
});
