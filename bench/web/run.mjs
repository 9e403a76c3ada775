// Opens the benchmark page in headless chromium and prints the ratio it reports.
// Usage: node run.mjs DIR REPETITIONS
import { launchBrowser, startServer } from '../../tests/web/e2e/harness.mjs';

const [dir, repetitions = '30'] = process.argv.slice(2);
const server = await startServer(dir);
const browser = await launchBrowser();
try {
  const page = await browser.newPage({viewport: {width: 900, height: 640}});
  const result = new Promise((resolve, reject) => {
    page.on('console', message => {
      const match = /^web_press ([\d.]+)$/.exec(message.text());
      if (match) resolve(match[1]);
      else if (message.type() === 'error') reject(new Error(message.text()));
    });
    page.on('pageerror', reject);
  });
  await page.goto(`${server.url}bench.html?repetitions=${repetitions}`);
  console.log(await result);
} finally {
  await browser.close();
  server.stop();
}
