// Opens the benchmark page in headless chromium, Firefox or WebKit and prints the ratio it
// reports, then the smallest and largest ratio of one repetition.
// Usage: node run.mjs DIR REPETITIONS [chromium|firefox|webkit]
import { launch } from '../../tests/web/e2e/engines.mjs';
import { startServer } from '../../tests/web/e2e/harness.mjs';

const [dir, repetitions = '30', engine = 'chromium'] = process.argv.slice(2);

// The page's whole run takes seconds. Firefox once sat idle on it for many minutes, so a
// page without a result by then is given up and the run made once more in a new browser.
const PatienceMinutes = 5;

async function measure(server) {
  const opened = await launch(engine);
  try {
    const tab = await opened.open(`${server.url}bench.html?repetitions=${repetitions}`);
    for (const end = Date.now() + PatienceMinutes * 60 * 1000; Date.now() < end;) {
      if (tab.errors.length > 0) throw new Error(`the page in ${engine}: ${tab.errors.join('; ')}`);
      // A browser that stopped answering does not hold the run either.
      const printed = await Promise.race([tab.evaluate(() => window.fcPrinted ?? ''),
                                          new Promise(done => setTimeout(done, 30 * 1000, ''))]);
      const match = /^web_press ([\d.]+) ([\d.]+) ([\d.]+)$/.exec(printed);
      if (match) return match.slice(1).join(' ');
      await new Promise(done => setTimeout(done, 500));
    }
    return null;
  } finally {
    await opened.close();
  }
}

const server = await startServer(dir);
try {
  let result = await measure(server);
  if (result === null) {
    console.error(`run.mjs: no result from the page in ${engine} within ${PatienceMinutes} minutes; once more`);
    result = await measure(server);
  }
  if (result === null) throw new Error(`no result from the page in ${engine} within ${PatienceMinutes} minutes, twice`);
  console.log(result);
} finally {
  await server.stop();
}
