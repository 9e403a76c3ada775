// Opens the benchmark page in headless chromium, Firefox or WebKit and prints the ratio it
// reports, then the smallest and largest ratio of one repetition.
// Usage: node run.mjs DIR REPETITIONS [chromium|firefox|webkit]
import { launch } from '../../tests/web/e2e/engines.mjs';
import { startServer } from '../../tests/web/e2e/harness.mjs';

const [dir, repetitions = '30', engine = 'chromium'] = process.argv.slice(2);
const server = await startServer(dir);
const opened = await launch(engine);
try {
  const tab = await opened.open(`${server.url}bench.html?repetitions=${repetitions}`);
  let match = null;
  for (const end = Date.now() + 20 * 60 * 1000; !match && Date.now() < end;) {
    if (tab.errors.length > 0) throw new Error(`the page in ${engine}: ${tab.errors.join('; ')}`);
    match = /^web_press ([\d.]+) ([\d.]+) ([\d.]+)$/.exec(await tab.evaluate(() => window.fcPrinted ?? ''));
    if (!match) await new Promise(done => setTimeout(done, 500));
  }
  if (!match) throw new Error(`no result from the page in ${engine}`);
  console.log(match.slice(1).join(' '));
} finally {
  await opened.close();
  await server.stop();
}
