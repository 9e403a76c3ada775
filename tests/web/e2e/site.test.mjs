// The folder that a school copies to its web server: exactly the files its service worker
// keeps, and a page that fetches nothing else; its WebAssembly is compiled as it streams in.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import { after, before, test } from 'node:test';

import { launchBrowser, startServer, watch } from './harness.mjs';

const siteDir = process.env.FERGUSON_SITE_DIR;
assert.ok(siteDir, 'FERGUSON_SITE_DIR');

// What the worker keeps, as the build lists it: "./" is the page under the folder's address.
const kept = JSON.parse(/const FILES = (.*);/.exec(readFileSync(join(siteDir, 'service-worker.js'), 'utf8'))[1]);

function filesUnder(dir) {
  return readdirSync(dir, {withFileTypes: true}).flatMap(entry => {
    const path = join(dir, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [relative(siteDir, path)];
  });
}

let server, browser;
before(async () => {
  server = await startServer(siteDir);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

test('the folder holds the files the worker keeps, the worker itself, and nothing else', () => {
  assert.ok(kept.includes('./') && kept.includes('index.html'), `the worker keeps the page: ${kept}`);
  assert.deepEqual(filesUnder(siteDir).sort(), [...kept.filter(name => name !== './'), 'service-worker.js'].sort());
});

test('the page fetches only kept files, and compiles its WebAssembly from the stream', async () => {
  // Taken as they come: a request's response, awaited, can wait for ever under load, as the
  // worker's own script's does.
  const requested = [], responses = [], failed = [];
  const context = await browser.newContext({viewport: {width: 900, height: 640}});
  context.on('request', request => requested.push(new URL(request.url())));
  context.on('response', response => responses.push(response));
  context.on('requestfailed', request => failed.push(`${request.url()}: ${request.failure()?.errorText}`));
  // Which of the browser's ways the page compiles its WebAssembly with, and with what.
  await context.addInitScript(() => {
    window.fcCompiled = [];
    const streaming = WebAssembly.instantiateStreaming, whole = WebAssembly.instantiate;
    WebAssembly.instantiateStreaming = function(source, imports) {
      window.fcCompiled.push('streaming');
      return streaming.call(this, source, imports).then(result => {
        window.fcCompiled.push('streamed');
        return result;
      });
    };
    WebAssembly.instantiate = function(...args) {
      window.fcCompiled.push('whole');
      return whole.apply(this, args);
    };
  });
  const program = watch(await context.newPage());
  await program.page.goto(server.url);
  await program.started();
  await program.press(100, 100);
  assert.deepEqual(await program.page.evaluate(() => window.fcCompiled), ['streaming', 'streamed']);

  // The worker is registered only from a script the server answered with success.
  const worker = await program.page.evaluate(() => navigator.serviceWorker.ready.then(r => r.active.scriptURL));
  assert.equal(worker, new URL('service-worker.js', server.url).href);
  assert.deepEqual(failed, [], 'requests that failed');
  const ours = url => url.origin === new URL(server.url).origin;
  const served = requested.filter(ours).map(url => url.pathname === '/' ? './' : url.pathname.slice(1));
  for (const name of ['./', 'ferguson-curve.js', 'ferguson-curve.wasm', 'service-worker.js'])
    assert.ok(served.includes(name), `${name} was fetched`);
  assert.deepEqual(served.filter(name => !kept.includes(name) && name !== 'service-worker.js'), [],
                   'the page fetched files that its worker does not keep');
  const answered = responses.filter(response => ours(new URL(response.url())));
  for (const response of answered) assert.equal(response.status(), 200, `${response.url()} answered`);
  // Not the raw headers, which can wait for ever on a response the browser kept.
  const wasm = answered.filter(response => response.url().endsWith('.wasm'));
  assert.ok(wasm.length > 0, 'the WebAssembly was answered');
  for (const response of wasm) assert.equal(response.headers()['content-type'], 'application/wasm');
  await program.close();
});
