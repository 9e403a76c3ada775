// The folder that a school copies to its web server: exactly the files its service worker
// keeps, and a page that fetches nothing else; its WebAssembly is compiled as it streams in.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import { after, before, test } from 'node:test';

import { launch } from './engines.mjs';
import { Program, startServer } from './harness.mjs';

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
  browser = await launch('chromium');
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
  const requested = [], answered = [], failed = [];
  // Which of the browser's ways the page compiles its WebAssembly with, and with what.
  const tab = await browser.open(undefined, {beforeLoad: () => {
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
  }});
  const {page} = tab;
  // Every request of the browser's, the worker's own script's included, held as it is sent
  // and as its answer or failure comes; taken as they come, since a response awaited can
  // wait for ever under load, as the worker's script's does.
  const network = await page.browser().target().createCDPSession();
  network.on('Fetch.requestPaused', paused => {
    const url = new URL(paused.request.url);
    if (paused.responseErrorReason) failed.push(`${url}: ${paused.responseErrorReason}`);
    else if (paused.responseStatusCode === undefined) requested.push(url);
    else answered.push({url, status: paused.responseStatusCode,
                        headers: Object.fromEntries(paused.responseHeaders.map(h => [h.name.toLowerCase(), h.value]))});
    network.send('Fetch.continueRequest', {requestId: paused.requestId}).catch(error => failed.push(error.message));
  });
  await network.send('Fetch.enable', {patterns: [{urlPattern: '*', requestStage: 'Request'},
                                                 {urlPattern: '*', requestStage: 'Response'}]});
  const program = new Program(tab);
  await page.goto(server.url);
  await program.started();
  await program.press(100, 100);
  assert.deepEqual(await page.evaluate(() => window.fcCompiled), ['streaming', 'streamed']);

  // The worker is registered only from a script the server answered with success.
  const worker = await page.evaluate(() => navigator.serviceWorker.ready.then(r => r.active.scriptURL));
  assert.equal(worker, new URL('service-worker.js', server.url).href);
  assert.deepEqual(failed, [], 'requests that failed');
  const ours = url => url.origin === new URL(server.url).origin;
  const served = requested.filter(ours).map(url => url.pathname === '/' ? './' : url.pathname.slice(1));
  for (const name of ['./', 'ferguson-curve.js', 'ferguson-curve.wasm', 'service-worker.js'])
    assert.ok(served.includes(name), `${name} was fetched`);
  assert.deepEqual(served.filter(name => !kept.includes(name) && name !== 'service-worker.js'), [],
                   'the page fetched files that its worker does not keep');
  const ourAnswers = answered.filter(response => ours(response.url));
  for (const response of ourAnswers) assert.equal(response.status, 200, `${response.url} answered`);
  const wasm = ourAnswers.filter(response => response.url.pathname.endsWith('.wasm'));
  assert.ok(wasm.length > 0, 'the WebAssembly was answered');
  for (const response of wasm) assert.equal(response.headers['content-type'], 'application/wasm');
  await network.detach();
  await program.close();
});
