// Runs one suite program whole in the test page, in headless chromium: prints every line
// of the page's console (GoogleTest's output) and exits with the program's exit status. An
// uncaught error in the page, a file the page cannot load, a crash, an exit before
// GoogleTest's summary (a program ended from inside a test), or no exit within the time
// given fails the run.
// Usage: node run_suite.mjs DIR PROGRAM SECONDS [PROGRAM'S ARGUMENT...]
import { launch } from './engines.mjs';
import { startServer } from './harness.mjs';

const [dir, program, seconds, ...programArguments] = process.argv.slice(2);
const query = new URLSearchParams([['program', program], ...programArguments.map(a => ['argument', a])]);

const server = await startServer(dir);
const browser = await launch('chromium');
const summary = /^\[==========\] \d+ tests? from \d+ test suites? ran\./;
let timer;
let status = 1;
try {
  const {page} = await browser.open();
  status = await new Promise((resolve, reject) => {
    const fail = text => reject(new Error(text));
    timer = setTimeout(() => fail(`${program} did not end within ${seconds} s`), Number(seconds) * 1000);
    let summarised = false;
    page.on('console', message => {
      console.log(message.text());
      summarised ||= summary.test(message.text());
    });
    page.on('pageerror', error => fail(`uncaught in the page: ${error.stack || error.message}`));
    page.on('error', () => fail('the page crashed'));
    page.on('response', response => {
      if (!response.ok()) fail(`${response.url()} answered ${response.status()}`);
    });
    // The program runs from the page's start to its end without giving the page back, so
    // the navigation's end is not waited for: the program's exit is.
    const exited = code => (summarised ? resolve(code) : fail(`${program} ended with ${code} before its summary`));
    page.exposeFunction('fcExited', exited)
      .then(() => page.goto(`${server.url}suite.html?${query}`, {timeout: 0}))
      .catch(reject);
  });
} catch (error) {
  console.error(`${program}: ${error.message}`);
} finally {
  clearTimeout(timer);
  await browser.close();
  await server.stop();
}
process.exit(status);
