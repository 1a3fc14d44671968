// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the tests one file after the other (a browser test starts its own Chromium), under
// Node's test runner, on Debian's Node 18 as on Node 20. Exits non-zero if any fails.
import { spawnSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pagePath } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
if (!existsSync(pagePath)) {
    console.error(`${pagePath} is missing: run "npm run build" first`);
    process.exit(1);
}
const files = readdirSync(here).filter((name) => name.endsWith('.test.mjs')).sort();
let failed = 0;
for (const file of files) {
    const result = spawnSync(process.execPath, ['--test', join(here, file)], { stdio: 'inherit' });
    if (result.status !== 0) {
        ++failed;
        console.error(`${file}: failed`);
    }
}
console.log(`${files.length - failed} of ${files.length} test files passed`);
process.exit(failed === 0 ? 0 : 1);
