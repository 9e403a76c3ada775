// What a screen reader finds on the page: the browser's own accessibility tree, and the
// accessibility engine most web test suites use, on the page at start, with the chooser
// open and on the ended page.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';

import { launch } from './engines.mjs';
import { keyboardWalk, openProgram, startServer } from './harness.mjs';

const siteDir = process.env.FERGUSON_SITE_DIR;
assert.ok(siteDir, 'FERGUSON_SITE_DIR');
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

let server, browser;
before(async () => {
  server = await startServer(siteDir);
  browser = await launch('chromium');
});
after(async () => {
  await browser?.close();
  server?.stop();
});

// Every violation of the WCAG 2.0, 2.1 and 2.2 A and AA rules and of the best practices.
async function violations(page) {
  await page.addScriptTag({path: axePath});
  const result = await page.evaluate(() => axe.run(document, {
    runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa', 'best-practice']},
  }));
  return result.violations.map(v => `${v.id}: ${v.help} (${v.nodes.map(n => n.target.join(' ')).join(', ')})`);
}

// The browser's accessibility tree as [role, name, description] of each node that has a name.
async function namedNodes(page) {
  const session = await page.createCDPSession();
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter(n => !n.ignored && n.name?.value)
              .map(n => [n.role?.value, n.name.value, n.description?.value ?? '']);
}

const hasNode = (nodes, role, name, description) =>
  nodes.some(([r, n, d]) => r === role && n === name && (description === undefined || d === description));

test('every control has its role and name, the windows are regions named by their captions', async () => {
  const program = await openProgram(browser, server.url);
  const nodes = await namedNodes(program.tab.page);
  const expected = [
    ['region', 'Control Panel'], ['region', 'Ferguson Curve'],
    ['button', 'Close Control Panel'], ['button', 'Close Ferguson Curve'],
    ['button', 'Clear'], ['button', 'Exit'], ['button', 'Curve Color'],
    ['StaticText', 'Set Points by Mouse'],
    ['image', 'Drawing area', 'Set Points by Mouse'],
    ['button', 'Curve Color', 'Curve colour: red 0, green 0, blue 200'],
    ['image', 'Curve colour: red 0, green 0, blue 200'],
    ['heading', 'Ferguson Curve'],
  ];
  for (const [role, name, description] of expected)
    assert.ok(hasNode(nodes, role, name, description), `no ${role} "${name}" in ${JSON.stringify(nodes)}`);
  await program.close();
});

test('a changed colour renames the swatch and is announced politely; a cancel announces nothing', async () => {
  const program = await openProgram(browser, server.url);
  const announced = () => program.tab.evaluate(() => document.querySelector('[aria-live="polite"]').textContent);
  assert.equal(await announced(), '', 'nothing is announced at start');
  await program.chooseColor([10, 160, 20], true);
  const name = 'Curve colour: red 10, green 160, blue 20';
  assert.ok(hasNode(await namedNodes(program.tab.page), 'image', name), 'the swatch keeps its old name');
  assert.equal(await announced(), name);
  await program.tab.evaluate(() => { document.querySelector('[aria-live="polite"]').textContent = ''; });
  await program.chooseColor([255, 0, 0], false);
  assert.equal(await announced(), '', 'a cancelled choice was announced');
  assert.ok(hasNode(await namedNodes(program.tab.page), 'image', name));
  await program.close();
});

test('the chooser is reachable and operable by keyboard alone', async () => {
  const program = await openProgram(browser, server.url);
  const {tab} = program, {page} = tab;
  await program.button('Curve Color').focus();
  await tab.key('Space');
  await program.chooserOpened();
  // Tab reaches every control of the chooser in order, Shift+Tab goes back.
  const focused = () => page.evaluate(() => {
    const e = document.activeElement;
    return e.getAttribute('aria-label') || e.name || e.textContent;
  });
  const reached = [await focused()];
  for (let i = 0; i < 5; ++i) {
    await tab.key('Tab');
    reached.push(await focused());
  }
  assert.deepEqual(reached, ['Color', 'red', 'green', 'blue', 'OK', 'Cancel']);
  for (let i = 0; i < 4; ++i) await tab.key('Shift+Tab');
  assert.equal(await focused(), 'red');
  // The parts typed, then OK pressed with Enter: the swatch takes the colour.
  for (const value of ['10', '160', '20']) {
    await tab.key('Control+A');
    await tab.type(value);
    await tab.key('Tab');
  }
  await tab.key('Enter');
  await program.chooserClosed();
  assert.ok(hasNode(await namedNodes(page), 'image', 'Curve colour: red 10, green 160, blue 20'));
  // Escape closes it again without a choice.
  await program.button('Curve Color').focus();
  await tab.key('Enter');
  await program.chooserOpened();
  await tab.key('Escape');
  await program.chooserClosed();
  assert.ok(hasNode(await namedNodes(page), 'image', 'Curve colour: red 10, green 160, blue 20'));
  await program.close();
});

// From the keyboard alone: Tab reaches the canvas, the arrows walk the cursor (ten pixels
// with Shift) and Space or Enter sets a point, the picture the mouse draws on those pixels;
// each change is the canvas's description and goes into the polite live region; the cursor
// shows over the canvas only while it has the focus.
test('points set from the keyboard draw what the mouse draws, and each change is described and announced', async () => {
  const program = await openProgram(browser, server.url);
  const {tab} = program;
  const area = 'canvas[aria-label="Drawing area"]';
  const description = () => tab.evaluate(a => document.querySelector(a).getAttribute('aria-description'), area);
  const focused = () => tab.evaluate(a => document.querySelector(a) === document.activeElement, area);
  const cursorShown = () => tab.evaluate(() => {
    const cursor = document.querySelector('.fc-keyboard-cursor');
    return cursor !== null && !cursor.hidden && cursor.getClientRects().length > 0;
  });
  const points = [[40, 420], [180, 120], [390, 400], [461, 93]];
  await program.button('Curve Color').focus();
  for (let i = 0; i < 10 && !(await focused()); ++i) await tab.key('Tab');
  assert.ok(await focused(), 'Tab does not reach the canvas');
  const walk = keyboardWalk();
  for (const [i, [x, y]] of points.entries()) {
    const keys = walk({x, y, enter: i % 2 === 1});
    for (const key of keys.slice(0, -1)) await tab.key(key);
    assert.equal(await description(), `Cursor at pixel x ${x}, y ${y}`);
    assert.ok(await cursorShown(), 'the cursor does not show');
    await tab.key(keys.at(-1));
    await tab.waitFor((a, n) => document.querySelector(a).getAttribute('aria-description').startsWith(`Point ${n} of 4`),
                      area, i + 1);
  }
  assert.match(await description(),
               /^Point 4 of 4, tip of the end tangent: x 137\.9, y 242\.3\. Curve drawn from x 7\.4, y 39\.6 to x 115\.9, y 52\.0, in red 0, green 0, blue 200$/);
  assert.equal(await tab.evaluate(() => document.querySelector('[aria-live="polite"]').textContent), await description());
  const fromKeys = await program.canvasRgb();
  await program.button('Clear').click();
  assert.equal(await description(), 'Picture cleared: no points set');
  assert.ok(!(await cursorShown()), 'the cursor shows without the focus');
  for (const [x, y] of points) await program.press(x, y);
  assert.ok(Buffer.from(fromKeys).equals(Buffer.from(await program.canvasRgb())), 'the keys drew another picture than the mouse');
  await program.close();
});

test('the accessibility engine finds no violation at start, with the chooser open, or on the ended page', async () => {
  // The engine is a script of the test's own, which the page's policy would refuse.
  const program = await openProgram(browser, server.url, {bypassCSP: true});
  assert.deepEqual(await violations(program.tab.page), [], 'at start');
  await program.openChooser();
  assert.deepEqual(await violations(program.tab.page), [], 'with the chooser open');
  await program.button('Cancel').click();
  await program.button('Exit').click();
  await program.ended();
  assert.deepEqual(await violations(program.tab.page), [], 'on the ended page');
  await program.close();
});
