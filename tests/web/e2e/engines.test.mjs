// The page in the engine FERGUSON_ENGINE names (chromium, firefox or webkit), driven by
// real mouse and keyboard input: every shared session's pixels, served and as the single
// file; in Firefox and WebKit also the behaviour of the windows, the chooser and the keys,
// which chromium's own suite, page.test.mjs, checks with more of its input.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { launch } from './engines.mjs';
import { listSessions, openProgram, replay, startServer } from './harness.mjs';
import { SurfaceSize, assertSamePicture, readPng } from './pictures.mjs';

const siteDir = process.env.FERGUSON_SITE_DIR;
const singleFile = process.env.FERGUSON_SINGLE_FILE;
const sessionsDir = process.env.FERGUSON_SESSIONS_DIR;
const engine = process.env.FERGUSON_ENGINE;
assert.ok(siteDir && singleFile && sessionsDir && engine,
          'FERGUSON_SITE_DIR, FERGUSON_SINGLE_FILE, FERGUSON_SESSIONS_DIR and FERGUSON_ENGINE');

let server, browser;
before(async () => {
  server = await startServer(siteDir);
  browser = await launch(engine);
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

const open = (url = server.url) => openProgram(browser, url);

const solid = ([r, g, b], pixels) => Buffer.from(Array.from({length: pixels}, () => [r, g, b]).flat());
const white = solid([255, 255, 255], SurfaceSize * SurfaceSize);

// The whole program in one file as well, opened as a double click opens it; its policy
// refuses nothing it needs (a refusal would be on the console).
for (const [where, url] of [['served', () => server.url],
                            ['as the single file', () => pathToFileURL(singleFile).href]]) {
  test(`every shared session gives the expected surface byte for byte, ${where}`, async () => {
    const sessions = listSessions(sessionsDir);
    assert.ok(sessions.length > 0, `sessions in ${sessionsDir}`);
    for (const session of sessions) {
      const program = await open(url());
      await replay(program, session.steps);
      assertSamePicture(await program.canvasRgb(), readPng(session.expected), session.name);
      // A session's "exit" ends the program, and its ended page starts it again.
      if (session.steps.at(-1)?.kind === 'exit') {
        await program.button('Exit').click();
        await program.ended();
        await program.button('Start again').click();
        await program.started();
      }
      await program.close();
    }
  });
}

const notInChromium = {skip: engine === 'chromium' && 'page.test.mjs checks it in chromium'};

test('start-up, the chooser confirmed and cancelled, Clear, Exit and the ended page', notInChromium, async () => {
  const program = await open();
  assertSamePicture(await program.canvasRgb(), white, 'the area at start');
  assert.deepEqual(await program.swatchRgb(), solid([0, 0, 200], 81 * 25));
  await program.chooseColor([255, 0, 0], true);
  assert.deepEqual(await program.swatchRgb(), solid([255, 0, 0], 81 * 25));
  await program.chooseColor([0, 255, 0], false);
  assert.deepEqual(await program.swatchRgb(), solid([255, 0, 0], 81 * 25), 'a cancel kept the colour');
  await program.press(100, 100);
  assert.notDeepEqual(await program.canvasRgb(), white, 'no cross drawn');
  await program.button('Clear').click();
  assertSamePicture(await program.canvasRgb(), white, 'after Clear');
  await program.button('Exit').click();
  await program.ended();
  await program.button('Start again').click();
  await program.started();
  await program.close();
});

// The shared sessions set points with Space; Enter sets them as well: first-curve's presses
// made with the arrows and Enter give its picture.
test('Enter on the drawing area sets a point as a press does', notInChromium, async () => {
  const session = listSessions(sessionsDir).find(s => s.name === 'first-curve');
  const keys = session.steps.filter(step => step.kind === 'press')
      .map(({x, y}) => ({kind: 'keys', x, y, enter: true}));
  assert.equal(keys.length, 4);
  const program = await open();
  await replay(program, keys);
  assertSamePicture(await program.canvasRgb(), readPng(session.expected), 'first-curve set with Enter');
  await program.close();
});

// Firefox takes no default action of Space or Enter from the keys its driver sends, though
// they reach the page as key events, so there only the order of Tab is checked.
test('Tab moves Clear, Exit, Curve Color; Space presses the focused button', notInChromium, async () => {
  const program = await open();
  await program.button('Clear').focus();
  const order = [];
  for (let i = 0; i < 3; ++i) {
    order.push(await program.focused());
    await program.tab.key('Tab');
  }
  assert.deepEqual(order, ['Clear', 'Exit', 'Curve Color']);
  if (engine !== 'firefox') {
    await program.press(100, 100);
    await program.button('Clear').focus();
    await program.tab.key('Space');
    assertSamePicture(await program.canvasRgb(), white, 'Space did not press "Clear"');
  }
  await program.close();
});
