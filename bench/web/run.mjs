// Opens the benchmark page in headless chromium or Firefox and prints the ratio it
// reports, then the smallest and largest ratio of one repetition.
// Usage: node run.mjs DIR REPETITIONS [chromium|firefox]
import { launchFirefox } from '../../tests/web/e2e/engines.mjs';
import { launchBrowser, startServer } from '../../tests/web/e2e/harness.mjs';

const [dir, repetitions = '30', engine = 'chromium'] = process.argv.slice(2);
const server = await startServer(dir);
const browser = engine === 'firefox' ? await launchFirefox() : await launchBrowser();
try {
  const page = engine === 'firefox' ? (await browser.open('about:blank')).page
                                    : await browser.newPage({viewport: {width: 900, height: 640}});
  const result = new Promise((resolve, reject) => {
    page.on('console', message => {
      const match = /^web_press ([\d.]+) ([\d.]+) ([\d.]+)$/.exec(message.text());
      if (match) resolve(match.slice(1));
      else if (message.type() === 'error') reject(new Error(message.text()));
    });
    page.on('pageerror', reject);
  });
  await page.goto(`${server.url}bench.html?repetitions=${repetitions}`);
  const [ratio, least, most] = await result;
  console.log(`${ratio} ${least} ${most}`);
} finally {
  await browser.close();
  await server.stop();
}
