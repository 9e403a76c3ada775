// Opens the benchmark page in headless chromium, Firefox or WebKit and prints the ratio it
// reports, then the smallest and largest ratio of one repetition.
// Usage: node run.mjs DIR REPETITIONS [chromium|firefox|webkit]
import { launchFirefox, launchWebKit } from '../../tests/web/e2e/engines.mjs';
import { launchBrowser, startServer } from '../../tests/web/e2e/harness.mjs';

const [dir, repetitions = '30', engine = 'chromium'] = process.argv.slice(2);
const server = await startServer(dir);
const browser = {firefox: launchFirefox, webkit: launchWebKit, chromium: launchBrowser}[engine];
const opened = await browser();
try {
  const url = `${server.url}bench.html?repetitions=${repetitions}`;
  let evaluate;
  if (engine === 'chromium') {
    const page = await opened.newPage({viewport: {width: 900, height: 640}});
    page.on('pageerror', error => { throw error; });
    await page.goto(url);
    evaluate = fn => page.evaluate(fn);
  } else {
    evaluate = (await opened.open(url)).evaluate;
  }
  let match = null;
  for (const end = Date.now() + 20 * 60 * 1000; !match && Date.now() < end;) {
    match = /^web_press ([\d.]+) ([\d.]+) ([\d.]+)$/.exec(await evaluate(() => window.fcPrinted ?? ''));
    if (!match) await new Promise(done => setTimeout(done, 500));
  }
  if (!match) throw new Error(`no result from the page in ${engine}`);
  console.log(match.slice(1).join(' '));
} finally {
  await opened.close();
  await server.stop();
}
