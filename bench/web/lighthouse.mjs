// Lighthouse's four scores for the served page, on its default form factor, a phone on a
// slow network with a slow processor (both simulated), in Debian's chromium: each run in a
// fresh browser with an empty profile. Prints one line per category, 0 to 100:
//   CATEGORY MEDIAN MIN MAX
// Usage: node lighthouse.mjs SITE_DIR RUNS
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { privateEnvironment, startServer } from '../../tests/web/e2e/harness.mjs';

const [site, runs = '5'] = process.argv.slice(2);
const lighthouse = join(dirname(fileURLToPath(import.meta.url)), 'lighthouse/node_modules/.bin/lighthouse');
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];

const server = await startServer(site);
const scores = Object.fromEntries(categories.map(name => [name, []]));
try {
  for (let run = 0; run < Number(runs); ++run) {
    const home = mkdtempSync(join(tmpdir(), 'ferguson-lighthouse-'));
    try {
      const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync', `--user-data-dir=${join(home, 'profile')}`];
      if (process.getuid?.() === 0) flags.push('--no-sandbox');
      const report = join(home, 'report.json');
      const ran = spawnSync(lighthouse, [server.url, '--quiet', '--output=json', `--output-path=${report}`,
                                         `--only-categories=${categories.join(',')}`, `--chrome-flags=${flags.join(' ')}`],
                            {env: privateEnvironment(home, {CHROME_PATH: process.env.CHROMIUM || '/usr/bin/chromium'}),
                             encoding: 'utf8'});
      if (ran.status !== 0) throw new Error(`lighthouse ended with ${ran.status}: ${ran.stderr}`);
      const result = JSON.parse(readFileSync(report, 'utf8'));
      if (result.runtimeError) throw new Error(`lighthouse: ${result.runtimeError.message}`);
      for (const name of categories) scores[name].push(Math.round(result.categories[name].score * 100));
    } finally {
      rmSync(home, {recursive: true, force: true});
    }
  }
} finally {
  await server.stop();
}
for (const name of categories) {
  const sorted = scores[name].slice().sort((a, b) => a - b);
  console.log(`${name} ${sorted[Math.floor(sorted.length / 2)]} ${sorted[0]} ${sorted.at(-1)}`);
}
