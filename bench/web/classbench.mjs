// SPDX-License-Identifier: GPL-3.0-or-later
// A class's results in the page against the native tool, in the same run: 1,000 runs over 20
// meadows (half run files, half pasted result codes) collated by the page's Class Results view
// (read and solved in its worker, best routes included), and by `flitta-routes collate` on the
// same files and codes. The page's time runs from Add Codes (the files already handed over)
// to the end of the work; both tables must be the same bytes.
// Usage (paths default to the developer's build folders):
//   node bench/web/classbench.mjs [--page build-web/flitta.html] [--routes build/game/flitta-routes]
//                                 [--runs 1000] [--meadows 20] [--repeats 3]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const options = { page: 'build-web/flitta.html', routes: 'build/game/flitta-routes', runs: 1000, meadows: 20, repeats: 3, chromium: '/usr/bin/chromium' };
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const pageFile = path.resolve(root, options.page);
const routeTool = path.resolve(root, options.routes);
const runs = Number(options.runs);
const meadows = Number(options.meadows);

const require = createRequire(path.join(root, 'web', 'package.json'));
const { chromium } = require(process.env.PLAYWRIGHT_CORE ?? 'playwright-core');
const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const work = mkdtempSync(path.join(tmpdir(), 'flitta-classbench-'));
const browser = await chromium.launch({ executablePath: options.chromium, args: ['--no-sandbox', '--headless', '--disable-gpu'] });
try {
    const page = await browser.newPage({ locale: 'en-US' });
    await page.goto(pathToFileURL(pageFile).href);
    await page.waitForFunction(() => document.body.dataset.ready === 'true' || document.querySelector('dialog[open]') !== null);
    while (await page.locator('dialog[open]').count() > 0)
        await page.locator('dialog[open] button').first().click();

    // The class: each run a route of 15 flowers made from its number, on one of the meadows.
    const made = await page.evaluate(async ({ runs, meadows }) => {
        const core = await createFlittaCore();
        const files = [];
        const codes = [];
        for (let n = 0; n < runs; ++n) {
            const seed = 1000 + (n % meadows);
            const layout = core.layOutField(seed);
            const run = new core.Play();
            run.start(seed);
            const records = [];
            for (let v = 0; v < 15; ++v) {
                const flower = layout.flowers[(n * 7 + v * 13) % layout.flowers.length];
                const takeoff = run.press(flower.centreX, flower.centreY, {});
                if (takeoff === null)
                    continue;
                while (run.tick() !== null);
                if (run.land({}) !== null)
                    records.push(takeoff.visit);
            }
            const flowers = [...run.route()];
            if (n % 2 === 0) {
                const lines = [core.logHeader(true), ...records.map((record) => core.visitLine(record, true, '.')),
                    ...core.runSummaryLines(run.totalReward(), run.totalCost(), run.rewardCostRatio(), true, true, '.')];
                files.push([`run${String(n).padStart(4, '0')}.txt`, core.composeRunFile({ seed, player: `P${n}`,
                    saved: '2026-12-15T10:00:00Z', version: '1.4.2', flowers }, lines.map((l) => `${l}\r\n`).join(''))]);
            } else {
                codes.push(`P${n}: ${core.encodeResultCode(seed, flowers)}`);
            }
            run.delete();
        }
        return { files, codes: `${codes.join('\r\n')}\r\n` };
    }, { runs, meadows });
    const names = made.files.map(([name, text]) => {
        writeFileSync(path.join(work, name), text);
        return name;
    });

    const pageTimes = [];
    const nativeTimes = [];
    let same = true;
    let statuses = '';
    for (let r = 0; r < Number(options.repeats); ++r) {
        // The page: a fresh view each time, so every meadow is solved again.
        await page.reload();
        await page.waitForFunction(() => document.body.dataset.ready === 'true');
        await page.click('#Meadow1');
        await page.click('#ClassResults1');
        await page.locator('#ClassCodes').evaluate((box, text) => {
            box.value = text;
        }, made.codes);
        const started = Date.now();
        await page.locator('#ClassFiles').setInputFiles(names.map((name) => path.join(work, name)));
        await page.waitForFunction(() => /runs read/.test(document.getElementById('ClassStatus').textContent) && document.getElementById('ClassStop').disabled, null, { polling: 10, timeout: 600000 });
        await page.click('#AddCodes');
        await page.waitForFunction((total) => document.getElementById('ClassStop').disabled
            && document.getElementById('ClassStatus').textContent.startsWith(`${total} runs read`), runs, { polling: 10, timeout: 600000 });
        pageTimes.push((Date.now() - started) / 1000);
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('#ExportTable')]);
        const exported = readFileSync(await download.path());

        const nativeStart = process.hrtime.bigint();
        const native = execFileSync(routeTool, ['collate', ...names, '-'], { cwd: work, input: made.codes, maxBuffer: 1 << 26,
            env: { ...process.env, LC_ALL: 'C.UTF-8' } });
        nativeTimes.push(Number(process.hrtime.bigint() - nativeStart) / 1e9);
        same &&= exported.equals(native);
        const counts = {};
        for (const line of native.toString('utf8').split('\r\n').slice(1, runs + 1))
            counts[line.split('\t').at(-1)] = (counts[line.split('\t').at(-1)] ?? 0) + 1;
        statuses = JSON.stringify(counts);
    }
    const p = median(pageTimes);
    const n = median(nativeTimes);
    console.log(`runs ${runs} over ${meadows} meadows (${names.length} files, ${runs - names.length} codes); statuses ${statuses}`);
    console.log(`page (Chromium, worker): median ${p.toFixed(2)} s of ${pageTimes.map((t) => t.toFixed(2)).join(', ')}`);
    console.log(`native flitta-routes collate: median ${n.toFixed(2)} s of ${nativeTimes.map((t) => t.toFixed(2)).join(', ')}`);
    console.log(`ratio page / native: ${(p / n).toFixed(2)}; tables identical: ${same}`);
} finally {
    await browser.close();
    rmSync(work, { recursive: true, force: true });
}
