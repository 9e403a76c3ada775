// The page in the engine FERGUSON_ENGINE names (firefox or webkit), driven by real mouse
// and keyboard input through that engine's WebDriver: the same pixels as chromium's for
// every shared session, served and as the single file, and the same behaviour of the
// windows, the chooser and the keys.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { EngineProgram, launchFirefox, launchWebKit } from './engines.mjs';
import { listSessions, replay, startServer } from './harness.mjs';
import { SurfaceSize, assertSamePicture, readPng } from './pictures.mjs';

const siteDir = process.env.FERGUSON_SITE_DIR;
const singleFile = process.env.FERGUSON_SINGLE_FILE;
const sessionsDir = process.env.FERGUSON_SESSIONS_DIR;
const engine = process.env.FERGUSON_ENGINE;
assert.ok(siteDir && singleFile && sessionsDir && ['firefox', 'webkit'].includes(engine),
          'FERGUSON_SITE_DIR, FERGUSON_SINGLE_FILE, FERGUSON_SESSIONS_DIR and FERGUSON_ENGINE (firefox or webkit)');

let server, browser;
before(async () => {
  server = await startServer(siteDir);
  browser = engine === 'firefox' ? await launchFirefox() : await launchWebKit();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

async function open(url = server.url) {
  const program = new EngineProgram(await browser.open(url));
  await program.started();
  return program;
}

const solid = ([r, g, b], pixels) => Buffer.from(Array.from({length: pixels}, () => [r, g, b]).flat());
const white = solid([255, 255, 255], SurfaceSize * SurfaceSize);

for (const [where, url] of [['served', () => server.url],
                            ['as the single file', () => pathToFileURL(singleFile).href]]) {
  test(`every shared session gives the expected surface byte for byte, ${where}`, async () => {
    for (const session of listSessions(sessionsDir)) {
      const program = await open(url());
      await replay(program, session.steps);
      assertSamePicture(await program.canvasRgb(), readPng(session.expected), session.name);
      await program.driver.close();
    }
  });
}

test('start-up, the chooser confirmed and cancelled, Clear, Exit and the ended page', async () => {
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
  await program.driver.close();
});

// Firefox takes no default action of Space or Enter from the keys its driver sends, though
// they reach the page as key events, so there only the order of Tab is checked.
test('Tab moves Clear, Exit, Curve Color; Space presses the focused button', async () => {
  const program = await open();
  await program.focusButton('Clear');
  const order = [];
  for (let i = 0; i < 3; ++i) {
    order.push(await program.focusedCaption());
    await program.driver.key('Tab');
  }
  assert.deepEqual(order, ['Clear', 'Exit', 'Curve Color']);
  if (engine !== 'firefox') {
    await program.press(100, 100);
    await program.focusButton('Clear');
    await program.driver.key('Space');
    assertSamePicture(await program.canvasRgb(), white, 'Space did not press "Clear"');
  }
  await program.driver.close();
});
