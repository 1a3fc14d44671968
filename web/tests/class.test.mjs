// SPDX-License-Identifier: GPL-3.0-or-later
// Class Results in the page: the exported table is flitta-routes collate's for the same files
// and codes, and bad input becomes a reason or a message while what was read stays.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const routesTool = resolve(process.env.FLITTA_ROUTES
    ?? (process.env.FLITTA_BUILD_DIR ? join(process.env.FLITTA_BUILD_DIR, 'game/flitta-routes') : join(here, '../../build/game/flitta-routes')));

async function openClassResults(browser) {
    const { page } = browser;
    await browser.open();
    await page.click('#Meadow1');
    await page.click('#ClassResults1');
    await page.waitForSelector('#ClassResultsForm:not([hidden])');
    return page;
}

/** Waits until the worker is done: Stop greyed. */
async function settled(page) {
    await page.waitForFunction(() => document.getElementById('ClassStop').disabled, null, { timeout: 120000 });
    return page.locator('#ClassStatus').textContent();
}

async function addCodes(page, text) {
    await page.locator('#ClassCodes').fill(text);
    await page.click('#AddCodes');
}

function notCounted(page) {
    return page.$$eval('#NotCounted tbody tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
}

/** Run files of a small class on 2000-001T (seed 1), written by the page's core and the desktop. */
async function classFiles(page, folder) {
    const desktop = readFileSync(join(here, 'golden/runfile-2000-001T.txt'), 'utf8');
    // The page's writer, on the route and log of the desktop's run, for another player.
    const made = await page.evaluate(async (desktopText) => {
        const core = await createFlittaCore();
        const flowers = [...core.decodeResultCode(/Result code\t(\S+)/.exec(desktopText)[1]).flowers];
        const logText = desktopText.slice(desktopText.indexOf('\r\n\r\n') + 4);
        const cy = core.composeRunFile({ seed: 1, player: 'Cy', saved: '2026-12-15T11:00:00+01:00', version: '1.4.2', flowers }, logText);
        const codes = ['nearest', 'richest'].map((rule) => core.encodeResultCode(1, [...core.ruleForager(1, rule, 15).flowers]));
        return { cy, codes };
    }, desktop);
    const files = {
        'bo desktop.txt': desktop,
        'cy page.txt': made.cy,
        'cy again.txt': made.cy,
        'di edited.txt': desktop.replace('Player\tBo', 'Player\tDi').replace(/Total Reward:\t\d+/, 'Total Reward:\t9999'),
        'notes.bin': Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0]),
    };
    for (const [name, bytes] of Object.entries(files))
        writeFileSync(join(folder, name), bytes);
    return { names: Object.keys(files), codes: `Results of class 7b\r\n\r\nAnn: ${made.codes[0]}, late\r\n${made.codes[1]}\r\n` };
}

test('the exported table is flitta-routes collate\'s, byte for byte, for the same files and codes', { skip: !existsSync(routesTool) && `no ${routesTool}` }, async () => {
    const browser = await openBrowser();
    const folder = mkdtempSync(join(tmpdir(), 'flitta-class-'));
    try {
        const page = await openClassResults(browser);
        const { names, codes } = await classFiles(page, folder);
        await page.locator('#ClassFiles').setInputFiles(names.map((name) => join(folder, name)));
        await page.waitForFunction(() => /^5 runs read/.test(document.getElementById('ClassStatus').textContent));
        await addCodes(page, codes);
        assert.match(await settled(page), /^7 runs read, 1 field$/);
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('#ExportTable')]);
        assert.equal(download.suggestedFilename(), 'Class results.txt');
        const exported = readFileSync(await download.path());
        const collated = execFileSync(routesTool, ['collate', ...names, '-'], { cwd: folder, input: codes, env: { ...process.env, LC_ALL: 'C.UTF-8', LANG: 'C.UTF-8' } });
        assert.equal(exported.toString('utf8'), collated.toString('utf8'));
        assert.ok(exported.equals(collated), 'the same bytes');
        // The class as the view shows it: who counts, and why the others do not.
        const rows = await page.$$eval('#ClassTable tbody tr', (rows) => rows.map((row) => `${row.cells[0].textContent} ${row.cells[7].textContent}`));
        assert.deepEqual(rows.sort(), [' ok', '(best) best', '(greedy) greedy', '(nearest) nearest', '(richest) richest',
            'Ann ok', 'Bo ok', 'Cy duplicate', 'Cy ok', 'Di mismatch']);
        assert.deepEqual((await notCounted(page)).map((row) => row.slice(0, 3)), [
            ['cy again.txt', 'Cy', 'duplicate'], ['di edited.txt', 'Di', 'mismatch'], ['notes.bin', '', 'not read']]);
    } finally {
        await browser.close();
        rmSync(folder, { recursive: true, force: true });
    }
});
