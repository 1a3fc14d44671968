// SPDX-License-Identifier: GPL-3.0-or-later
// Save Run in the page downloads the run file the desktop writes for the same run, which the
// desktop's class table reads as its own; and the page's core reads the desktop's file.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { flyUntilLogLines, openBrowser, pageUrl } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const routesTool = resolve(process.env.FLITTA_ROUTES
    ?? (process.env.FLITTA_BUILD_DIR ? join(process.env.FLITTA_BUILD_DIR, 'game/flitta-routes') : join(here, '../../build/game/flitta-routes')));

test('a run saved in the page reads as "ok" in the desktop class table with the page log\'s figures', { skip: !existsSync(routesTool) && `no ${routesTool}` }, async () => {
    const browser = await openBrowser();
    const folder = mkdtempSync(join(tmpdir(), 'flitta-runs-'));
    try {
        const { page } = browser;
        await browser.open(`${pageUrl}#field=2000-001T`);
        await page.click('#Button1');
        const presses = JSON.parse(readFileSync(join(here, 'golden/presses-2000-001T.json'), 'utf8'));
        for (const [n, [x, y]] of presses.entries()) {
            await page.locator('#field').click({ position: { x, y } });
            await flyUntilLogLines(page, 2 + n + (n === 14 ? 5 : 0));
        }
        await page.locator('#ReportForm .window-close').click();
        await page.click('#Item1');
        await page.click('#SaveRun1');
        const box = page.locator('dialog[open]');
        assert.equal(await box.locator('label').textContent(), "Player's name:");
        await box.locator('input').fill('Bo: 7b');
        const [download] = await Promise.all([page.waitForEvent('download'), box.locator('button:text-is("OK")').click()]);
        // ":" cannot stand in a file name on every desktop.
        assert.match(download.suggestedFilename(), /^Bo_ 7b 2000-001T \d{4}-\d\d-\d\d \d{4}\.txt$/);
        const file = join(folder, download.suggestedFilename());
        await download.saveAs(file);
        const text = readFileSync(file, 'utf8');
        const logText = await page.evaluate(() => document.getElementById('log').textContent.split('\n').map((l) => `${l}\r\n`).join(''));
        // The desktop's file of the same run by "Bo", but for the name and the time of saving.
        const desktop = readFileSync(join(here, 'golden/runfile-2000-001T.txt'), 'utf8');
        assert.match(text, /\r\nSaved\t\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d)\r\n/);
        assert.equal(text.replace('Player\tBo: 7b', 'Player\tBo').replace(/\r\nSaved\t[^\r]*/, '\r\nSaved\t2026-12-15T10:00:00+01:00'), desktop);
        assert.ok(text.endsWith(`\r\n\r\n${logText}`), 'the log follows the header exactly as the clipboard gives it');

        const table = execFileSync(routesTool, ['collate', file], { encoding: 'utf8' }).split(/\r?\n/);
        const header = table[0].split('\t');
        const row = Object.fromEntries(table[1].split('\t').map((value, i) => [header[i], value]));
        const totals = await page.$$eval('#Label4, #Label2', (labels) => labels.map((l) => l.textContent));
        assert.deepEqual([row.player, row.visits, row.status], ['Bo: 7b', '15', 'ok']);
        assert.deepEqual([row.reward, row.cost], totals);
        assert.equal(row.field, '2000-001T');
        assert.equal(await page.evaluate(() => localStorage.getItem('flitta.settings.v1').includes('"PlayerName":"Bo: 7b"')), true, 'the name is remembered');
    } finally {
        await browser.close();
        rmSync(folder, { recursive: true, force: true });
    }
});

test('the desktop\'s run file reads in the page\'s core as "ok", with the figures of its log', async () => {
    const browser = await openBrowser();
    try {
        await browser.open();
        const desktop = readFileSync(join(here, 'golden/runfile-2000-001T.txt'), 'utf8');
        const reading = await browser.page.evaluate(async (text) => {
            const core = await createFlittaCore();
            const r = core.readRunFile(text);
            return { status: r.status, reason: r.reason, player: r.player, fieldCode: r.fieldCode, visits: r.flowers.length, reward: r.reward, cost: r.cost };
        }, desktop);
        assert.deepEqual(reading, { status: 'ok', reason: '', player: 'Bo', fieldCode: '2000-001T', visits: 15, reward: 75, cost: 3076 });
    } finally {
        await browser.close();
    }
});
