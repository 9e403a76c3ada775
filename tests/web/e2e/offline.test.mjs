// The page as an installed web app: installable, kept by its service worker for use
// without a network, and replaced by a new build on the next visit with one. A copy of the
// built page is served, so that the test can build it anew.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launch } from './engines.mjs';
import { Program, listSessions, replay, startServer } from './harness.mjs';
import { assertSamePicture, readPng } from './pictures.mjs';

const siteDir = process.env.FERGUSON_SITE_DIR;
const sessionsDir = process.env.FERGUSON_SESSIONS_DIR;
const pageSources = process.env.FERGUSON_PAGE_SOURCES;
assert.ok(siteDir && sessionsDir && pageSources, 'FERGUSON_SITE_DIR, FERGUSON_SESSIONS_DIR and FERGUSON_PAGE_SOURCES');

const cacheNameOf = dir => /const CACHE = '(.*)';/.exec(readFileSync(join(dir, 'service-worker.js'), 'utf8'))[1];

let site, server, browser;
before(async () => {
  site = mkdtempSync(join(tmpdir(), 'ferguson-site-'));
  cpSync(siteDir, site, {recursive: true});
  server = await startServer(site);
  browser = await launch('chromium', {profile: true});
});
after(async () => {
  await browser?.close();
  await server?.stop();
  if (site) rmSync(site, {recursive: true, force: true});
});

async function cacheNames(page) { return page.evaluate(() => caches.keys()); }

// Waits until the caches are exactly those named; false after the timeout.
async function cachesBecome(page, names, seconds = 30) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    if (JSON.stringify(await cacheNames(page)) === JSON.stringify(names)) return true;
    await new Promise(done => setTimeout(done, 200));
  }
  return false;
}

async function replayEverySession(program, what) {
  for (const session of listSessions(sessionsDir)) {
    await program.tab.page.reload();
    await program.started();
    await replay(program, session.steps);
    assertSamePicture(await program.canvasRgb(), readPng(session.expected), `${session.name} ${what}`);
  }
}

test('installable, kept by its worker, exact offline, and replaced by a new build', async () => {
  const program = new Program(await browser.open(server.url));
  const {page} = program.tab;
  await program.started();
  // The worker is active and answers for the page.
  await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated');
  assert.deepEqual(await cacheNames(page), [cacheNameOf(site)]);

  const cdp = await page.createCDPSession();
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'the browser would not install the page');
  const {url: manifestUrl, data} = await cdp.send('Page.getAppManifest');
  assert.ok(manifestUrl.endsWith('manifest.webmanifest'));
  const manifest = JSON.parse(data);
  assert.equal(manifest.display, 'standalone');
  assert.deepEqual(manifest.icons.map(icon => icon.sizes), ['192x192', '512x512']);
  await cdp.detach();

  // No network: the shared sessions draw exactly, and the ended page starts it again.
  await page.setOfflineMode(true);
  await replayEverySession(program, 'offline');
  await program.button('Exit').click();
  await program.ended();
  await program.button('Start again').click();
  await program.started();
  await page.setOfflineMode(false);

  // The server gone, as when the school's server is down.
  await server.stop();
  await page.reload();
  await program.started();
  await replay(program, listSessions(sessionsDir)[0].steps);
  assertSamePicture(await program.canvasRgb(), readPng(listSessions(sessionsDir)[0].expected), 'with no server');

  // A new build on the same address: its worker takes over and drops the old copy.
  const before = cacheNameOf(site);
  appendFileSync(join(site, 'page.css'), '/* rebuilt */\n');
  const rebuilt = spawnSync('python3', [join(pageSources, 'page_files.py'), 'worker',
                                        join(pageSources, 'service-worker.js'), site]);
  assert.equal(rebuilt.status, 0, String(rebuilt.stderr));
  assert.notEqual(cacheNameOf(site), before);
  server = await startServer(site, server.port);
  // The browser looks for a new worker when the page is visited, and the new worker, once
  // it has kept the new files, takes over and drops the old copy.
  await page.reload();
  assert.ok(await cachesBecome(page, [cacheNameOf(site)]), `the caches stayed ${await cacheNames(page)}`);
  await page.reload();
  await program.started();
  const css = await page.evaluate(() => fetch('page.css').then(r => r.text()));
  assert.ok(css.endsWith('/* rebuilt */\n'), 'the page still comes from the old copy');
  assert.deepEqual(program.errors, [], 'the console shows no error');
  await page.close();
});
