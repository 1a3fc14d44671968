// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's figures, each against a yardstick of the same run:
//  - a first start (fresh profile, the notice answered at once) to a playable field, against
//    the blank page below in a fresh profile;
//  - page load to a playable field, against a blank page that loads the same core module;
//  - the best route in Chromium (and in node), against the native route tool on the same codes;
//  - a flight of about 200 steps in the page: its time in 25 ms intervals and the page's
//    main-thread CPU share;
//  - the size of flitta.html.
// Usage (paths default to the test command's build folder):
//   node bench/web/webbench.mjs [--build build] [--page FILE] [--meadows 40] [--loads 11] [--flights 3] [--gpu 1]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const options = { build: 'build', meadows: 40, loads: 11, flights: 3, chromium: '/usr/bin/chromium', gpu: '0' };
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const build = path.resolve(root, options.build);
// --page FILE measures another page (an older build, say) against the same yardsticks.
const pageFile = path.resolve(options.page ?? path.join(build, 'web', 'flitta.html'));
const coreFile = path.join(build, 'web', 'flittacore.js');
const routeTool = path.join(build, 'game', 'flitta-routes');

// playwright-core as the page's tests pin it (web/node_modules), or from PLAYWRIGHT_CORE.
const require = createRequire(path.join(root, 'web', 'package.json'));
const { chromium } = require(process.env.PLAYWRIGHT_CORE ?? 'playwright-core');
const createFlittaCore = require(coreFile);
const core = await createFlittaCore();

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const fixed = (value, digits = 1) => value.toFixed(digits);
// The route tool's fixed list of codes: seeds spread by a Weyl sequence.
const benchSeed = (index) => Number((BigInt(index) * 2654435761n + 12345n) % 2147483648n);

const work = mkdtempSync(path.join(tmpdir(), 'flitta-webbench-'));
const coreText = readFileSync(coreFile, 'utf8');
// The yardstick page: nothing but the same core module, ready when it has started.
const blankFile = path.join(work, 'blank.html');
writeFileSync(blankFile, `<!doctype html><html><head><meta charset="utf-8"><title>blank</title></head><body>
<script>${coreText}</script>
<script>createFlittaCore().then((core) => { window.core = core; document.body.dataset.ready = 'true'; });</script>
</body></html>`);

const browser = await chromium.launch({
    executablePath: options.chromium,
    // --gpu 1 leaves Chromium its GPU process (software GL where the machine has no GPU).
    args: ['--no-sandbox', '--headless', ...(options.gpu === '1' ? [] : ['--disable-gpu']), '--disable-background-networking',
        '--disable-component-update', '--no-first-run', '--disable-sync'],
});
// Records when the page says it is playable (data-ready on its body), from the start of its navigation.
const readyStamp = () => {
    new MutationObserver(() => {
        if (document.body?.dataset.ready === 'true' && window.__readyAt === undefined) window.__readyAt = performance.now();
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
};
// One browser profile for every load: the page's first start (its notice answered) comes
// once, before the timed loads, as a class's second lesson would find it.
const context = await browser.newContext();
await context.addInitScript(readyStamp);
const firstStart = await context.newPage();
await firstStart.goto(pathToFileURL(pageFile).href);
await firstStart.getByRole('button', { name: 'OK' }).click({ timeout: 60000 });
await firstStart.waitForFunction(() => window.__readyAt !== undefined, null, { timeout: 60000 });
await firstStart.close();
async function loadTime(file) {
    const page = await context.newPage();
    await page.goto(pathToFileURL(file).href);
    await page.waitForFunction(() => window.__readyAt !== undefined, null, { timeout: 60000 });
    const at = await page.evaluate(() => window.__readyAt);
    await page.close();
    return at;
}

// A first start: a fresh profile each time, the first-start notice answered as soon as it
// shows, to the field drawn and playable; against the blank page in a fresh profile.
// Besides the whole time, the page's own: to the notice shown, plus from OK to the field
// (the time the notice stands there waiting for the reader left out).
const noticeStamps = () => {
    new MutationObserver(() => {
        if (document.querySelector('dialog[open]') !== null && window.__noticeAt === undefined) window.__noticeAt = performance.now();
    }).observe(document, { childList: true, subtree: true, attributes: true });
    document.addEventListener('click', () => {
        if (window.__okAt === undefined) window.__okAt = performance.now();
    }, true);
};
async function firstStartTime(file) {
    const fresh = await browser.newContext();
    await fresh.addInitScript(readyStamp);
    await fresh.addInitScript(noticeStamps);
    const page = await fresh.newPage();
    await page.goto(pathToFileURL(file).href);
    if (file !== blankFile)
        await page.getByRole('button', { name: 'OK' }).click({ timeout: 60000 });
    await page.waitForFunction(() => window.__readyAt !== undefined, null, { timeout: 60000 });
    const { ready, notice, ok } = await page.evaluate(() => ({ ready: window.__readyAt, notice: window.__noticeAt, ok: window.__okAt }));
    await fresh.close();
    return { whole: ready, own: notice === undefined ? ready : notice + (ready - ok) };
}

const rows = [];
const firstStarts = { page: [], blank: [] };
for (let i = 0; i < Number(options.loads); ++i) {
    firstStarts.blank.push(await firstStartTime(blankFile));
    firstStarts.page.push(await firstStartTime(pageFile));
}
const blankStart = median(firstStarts.blank.map((t) => t.whole));
const ownStart = median(firstStarts.page.map((t) => t.own));
const wholeStart = median(firstStarts.page.map((t) => t.whole));
rows.push([`First start to a playable field, the page's own time: to the notice, and from its OK (median of ${options.loads}, ms)`, fixed(ownStart),
    `blank page with the same module, fresh profile: ${fixed(blankStart)}`, fixed(ownStart / blankStart, 2), '≤ 1.5']);
rows.push([`First start to a playable field, the notice answered by the driver at once (median of ${options.loads}, ms)`, fixed(wholeStart),
    `blank page with the same module, fresh profile: ${fixed(blankStart)}`, fixed(wholeStart / blankStart, 2), '–']);

const loads = { page: [], blank: [] };
for (let i = 0; i < Number(options.loads); ++i) {
    loads.blank.push(await loadTime(blankFile));
    loads.page.push(await loadTime(pageFile));
}
const pageLoad = median(loads.page);
const blankLoad = median(loads.blank);
rows.push([`Page load to a playable field (median of ${options.loads}, ms)`, fixed(pageLoad), `blank page with the same module: ${fixed(blankLoad)}`,
    fixed(pageLoad / blankLoad, 2), '≤ 1.5']);

// Best route: the native tool, then the same codes in Chromium and in node.
const meadows = Number(options.meadows);
const native = spawnSync(routeTool, ['--bench', String(meadows)], { encoding: 'utf8' });
if (native.status !== 0) throw new Error(`flitta-routes --bench failed: ${native.stderr}`);
const nativeMs = [...native.stdout.matchAll(/^meadow .* wall_ms=([0-9.]+)/gm)].map((m) => Number(m[1]));
const seeds = Array.from({ length: meadows }, (_, i) => benchSeed(i + 1));
const blankPage = await context.newPage();
await blankPage.goto(pathToFileURL(blankFile).href);
await blankPage.waitForFunction(() => window.core !== undefined);
// A fresh module compiles its code lazily: the first solves are slow. Five other codes warm it
// up first, as the page's one solver Worker is warm after its first meadow.
const warmUp = Array.from({ length: 5 }, (_, i) => benchSeed(100001 + i));
const coldMs = await blankPage.evaluate((list) => list.map((seed) => {
    const start = performance.now();
    window.core.solveBestRoute(seed, 15, 2);
    return performance.now() - start;
}), warmUp);
const browserRuns = await blankPage.evaluate((list) => list.map((seed) => {
    const start = performance.now();
    const best = window.core.solveBestRoute(seed, 15, 2);
    return { ms: performance.now() - start, proven: best.proven, value: `${best.reward}/${best.cost}` };
}), seeds);
await blankPage.close();
for (const seed of warmUp) core.solveBestRoute(seed, 15, 2);
const nodeMs = seeds.map((seed) => {
    const start = performance.now();
    core.solveBestRoute(seed, 15, 2);
    return performance.now() - start;
});
const nativeValues = [...native.stdout.matchAll(/^meadow .* ratio=(\d+\/\d+)/gm)].map((m) => m[1]);
const sameRoutes = browserRuns.every((run, i) => run.value === nativeValues[i]);
rows.push([`Best route, Chromium, a fresh page's first ${warmUp.length} solves (ms)`, coldMs.map((ms) => fixed(ms, 0)).join(', '),
    '–', '–', '–']);
rows.push([`Best route, Chromium, median of ${meadows} codes after those (ms)`, fixed(median(browserRuns.map((r) => r.ms)), 2),
    `native: ${fixed(median(nativeMs), 2)}`, fixed(median(browserRuns.map((r) => r.ms)) / median(nativeMs), 2), '≤ 2.5']);
rows.push([`Best route, node (same module), median (ms)`, fixed(median(nodeMs), 2), `native: ${fixed(median(nativeMs), 2)}`,
    fixed(median(nodeMs) / median(nativeMs), 2), '–']);

// Flights: the page on a known meadow, a press on the flower whose flight is nearest 200 steps.
const code = '2000-001T';
const seed = core.decodeFieldCode(code).seed;
const layout = core.layOutField(seed);
let target = 0;
let steps = 0;
const play = new core.Play();
layout.flowers.forEach((f, i) => {
    play.start(seed);
    const n = play.press(f.centreX, f.centreY, {})?.steps ?? 0;
    if (target === 0 || Math.abs(n - 200) < Math.abs(steps - 200)) [target, steps] = [i + 1, n];
});
play.delete();
const flights = [];
for (let i = 0; i < Number(options.flights); ++i) {
    const page = await context.newPage();
    await page.goto(`${pathToFileURL(pageFile).href}#field=${code}`);
    await page.waitForFunction(() => window.__readyAt !== undefined, null, { timeout: 60000 });
    await page.getByRole('button', { name: 'Reset', exact: true }).click();
    await page.waitForTimeout(500);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    await page.evaluate(() => {
        window.__pressAt = undefined;
        window.__landedAt = undefined;
        const log = document.querySelector('#log');
        const before = log.textContent;
        document.querySelector('#field').addEventListener('pointerdown', () => { window.__pressAt = performance.now(); }, { once: true });
        new MutationObserver(() => {
            if (window.__landedAt === undefined && log.textContent !== before) window.__landedAt = performance.now();
        }).observe(log, { childList: true, subtree: true, characterData: true });
    });
    const taskTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    // Every process of the browser (renderer, GPU, browser), in seconds of CPU.
    const browserSession = await browser.newBrowserCDPSession();
    const processTime = async () => (await browserSession.send('SystemInfo.getProcessInfo')).processInfo
        .reduce((sum, p) => sum + p.cpuTime, 0);
    const f = layout.flowers[target - 1];
    const box = await page.locator('#field').boundingBox();
    const cpuBefore = await taskTime();
    const allBefore = await processTime();
    await page.mouse.click(box.x + f.x + 15, box.y + f.y + 15);
    await page.waitForFunction(() => window.__landedAt !== undefined, null, { polling: 250, timeout: 30000 });
    const cpuAfter = await taskTime();
    const allAfter = await processTime();
    const { pressAt, landedAt } = await page.evaluate(() => ({ pressAt: window.__pressAt, landedAt: window.__landedAt }));
    // The yardstick: the same page at rest for as long, measured the same way.
    const idleBefore = await taskTime();
    const idleAllBefore = await processTime();
    const idleStart = await page.evaluate(() => performance.now());
    await page.waitForTimeout(landedAt - pressAt);
    const idleAfter = await taskTime();
    const idleAllAfter = await processTime();
    const idleMs = (await page.evaluate(() => performance.now())) - idleStart;
    flights.push({
        intervals: (landedAt - pressAt) / 25,
        cpu: (100 * (cpuAfter - cpuBefore) * 1000) / (landedAt - pressAt),
        idleCpu: (100 * (idleAfter - idleBefore) * 1000) / idleMs,
        allCpu: (100 * (allAfter - allBefore) * 1000) / (landedAt - pressAt),
        idleAllCpu: (100 * (idleAllAfter - idleAllBefore) * 1000) / idleMs,
    });
    await browserSession.detach();
    await cdp.detach();
    await page.close();
}
rows.push([`Flight of ${steps} steps in 25 ms intervals (median of ${options.flights})`, fixed(median(flights.map((f) => f.intervals)), 2),
    `${steps} steps`, '–', `≤ ${steps + 1}`]);
rows.push([`Page main-thread CPU share of one core during that flight (median, %)`, fixed(median(flights.map((f) => f.cpu)), 2),
    `the page at rest as long: ${fixed(median(flights.map((f) => f.idleCpu)), 2)}`, '–', '≤ 5 %']);
rows.push([`All of the browser's processes, CPU share of one core during that flight (median, %)`,
    fixed(median(flights.map((f) => f.allCpu)), 2), `at rest as long: ${fixed(median(flights.map((f) => f.idleAllCpu)), 2)}`, '–', '–']);
await browser.close();

const size = statSync(pageFile).size;
rows.push(['flitta.html (bytes)', String(size), 'core module alone: ' + statSync(coreFile).size, '–', '≤ 2 MB (2097152)']);
rmSync(work, { recursive: true, force: true });

const load = readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
console.log(`machine: ${process.version}, load average ${load}; best routes identical to native: ${sameRoutes ? 'yes' : 'NO'}`);
console.log('| Figure | Measured | Yardstick (same run) | Ratio | Target |\n|---|---|---|---|---|');
for (const row of rows) console.log(`| ${row.join(' | ')} |`);
console.log(`raw: ${JSON.stringify({ firstStarts, loads, nativeMs, browserMs: browserRuns.map((r) => r.ms), nodeMs, flights })}`);
