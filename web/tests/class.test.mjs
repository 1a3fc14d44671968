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
    // As a paste gives it: the whole text at once.
    await page.locator('#ClassCodes').evaluate((box, pasted) => {
        box.value = pasted;
    }, text);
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
        // Sorted by a column's numbers, both ways; rows without a figure stay last.
        const rewards = () => page.$$eval('#ClassTable tbody tr', (rows) => rows.map((row) => row.cells[2].textContent));
        const byNumber = (texts, sign) => texts.every((t, i) => i === 0 || sign * (Number(t) - Number(texts[i - 1])) >= 0);
        await page.click('#ClassTable thead th:nth-child(3) button');
        assert.ok(byNumber(await rewards(), 1), `ascending: ${await rewards()}`);
        await page.click('#ClassTable thead th:nth-child(3) button');
        assert.ok(byNumber(await rewards(), -1), `descending: ${await rewards()}`);
        assert.equal(await page.getAttribute('#ClassTable thead th:nth-child(3)', 'aria-sort'), 'descending');
        // Each chart as a PNG named by the field and the chart.
        for (const [tab, name] of [['#ClassTabRatios', 'Ratios'], ['#ClassTabCost', 'Reward and cost'], ['#ClassTabSpecies', 'Species']]) {
            await page.click(tab);
            const [png] = await Promise.all([page.waitForEvent('download'), page.click('#ExportChart')]);
            assert.equal(png.suggestedFilename(), `2000-001T ${name}.png`);
            const bytes = readFileSync(await png.path());
            assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG', name);
            assert.ok(bytes.readUInt32BE(16) > 0 && bytes.readUInt32BE(20) > 0, `${name}: a picture with pixels`);
        }
        const chartMarks = await page.$$eval('#RatioChart [class^="marked-"]', (marks) => marks.map((m) => m.getAttribute('class')));
        assert.deepEqual(chartMarks, ['marked-best', 'marked-nearest', 'marked-greedy', 'marked-richest']);
        assert.equal(await page.locator('#CostChart .best-ratio').count() + await page.locator('#CostChart .median-ratio').count(), 2);
        assert.deepEqual((await notCounted(page)).map((row) => row.slice(0, 3)), [
            ['cy again.txt', 'Cy', 'duplicate'], ['di edited.txt', 'Di', 'mismatch'], ['notes.bin', '', 'not read']]);
    } finally {
        await browser.close();
        rmSync(folder, { recursive: true, force: true });
    }
});

test('bad input gets a reason or a message, Stop ends the work, and what was read stays', async () => {
    const browser = await openBrowser();
    const folder = mkdtempSync(join(tmpdir(), 'flitta-class-'));
    try {
        const page = await openClassResults(browser);
        const desktop = readFileSync(join(here, 'golden/runfile-2000-001T.txt'));
        writeFileSync(join(folder, 'bo.txt'), desktop);
        writeFileSync(join(folder, 'huge.txt'), '');
        truncateSync(join(folder, 'huge.txt'), 100 * 1024 * 1024); // sparse: takes no room
        writeFileSync(join(folder, 'picture.txt'), Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]));
        mkdirSync(join(folder, 'class 7b', 'older'), { recursive: true });
        writeFileSync(join(folder, 'class 7b', 'eve.txt'), desktop.toString('utf8').replace('Player\tBo', 'Player\tEve'));
        writeFileSync(join(folder, 'class 7b', 'older', 'old.txt'), desktop.toString('utf8').replace('Player\tBo', 'Player\tOld'));
        const { code, manyFields } = await page.evaluate(async () => {
            const core = await createFlittaCore();
            const code = core.encodeResultCode(1, [...core.ruleForager(1, 'greedy', 15).flowers]);
            // Enough fields that the solving outlasts the clicks below on a fast machine.
            const manyFields = Array.from({ length: 300 }, (_, i) => `F${i}: ${core.encodeResultCode(100 + i, [...core.ruleForager(100 + i, 'nearest', 15).flowers])}`);
            return { code, manyFields: manyFields.join('\n') };
        });
        const typo = `${code.slice(0, 3)}${code[3] === 'Z' ? 'Y' : 'Z'}${code.slice(4)}`;
        const tenThousand = Array.from({ length: 10000 }, (_, i) => (i % 2 === 0 ? `P${i}: ${code}` : 'see you on Monday')).join('\n');
        const runsRead = async () => Number(/^(?:Stopped before the end: )?(\d+) runs? read/.exec(await page.locator('#ClassStatus').textContent())?.[1] ?? 0);

        await page.locator('#ClassFiles').setInputFiles(join(folder, 'bo.txt'));
        await settled(page);
        const cases = [
            { what: 'a 100 MB file', files: ['huge.txt'], runs: 1, reason: ['huge.txt', '', 'not read', 'The file is larger than a run file can be.'] },
            { what: 'a binary file', files: ['picture.txt'], runs: 1, reason: ['picture.txt', '', 'not read', 'The file is not a text file.'] },
            { what: 'an empty drop', drop: true, runs: 0, alert: 'Nothing that could be read was dropped: drop run files or a folder of them.' },
            { what: 'a folder: its own files, not those of folders inside it', folder: 'class 7b', runs: 1, message: /^\d+ runs read, 1 field$/ },
            { what: '10,000 pasted lines', codes: tenThousand, runs: 5000, message: /^\d+ runs read, 1 field$/ },
            { what: 'many fields, stopped while solving', codes: manyFields, stop: true, runs: 300, message: /^Stopped before the end: \d+ runs read, 301 fields$/ },
            { what: 'a code with a typo', codes: `Ann: ${typo}`, runs: 1, reason: ['pasted codes 3, line 1', 'Ann', 'not read', 'The check symbol does not match: a symbol is mistyped.'] },
        ];
        for (const c of cases) {
            const before = await runsRead();
            if (c.files)
                await page.locator('#ClassFiles').setInputFiles(c.files.map((name) => join(folder, name)));
            else if (c.folder)
                await page.locator('#ClassFolder').setInputFiles(join(folder, c.folder));
            else if (c.drop)
                await page.locator('#ClassResultsForm').dispatchEvent('drop', { dataTransfer: await page.evaluateHandle(() => new DataTransfer()) });
            else
                await addCodes(page, c.codes);
            if (c.stop) {
                await page.waitForFunction(() => /solving field/.test(document.getElementById('ClassStatus').textContent));
                // The page answers while the worker solves.
                await page.click('#ClassTabSpecies');
                assert.equal(await page.locator('#ClassTabSpecies').getAttribute('aria-selected'), 'true', c.what);
                await page.click('#ClassTabTable');
                await page.click('#ClassStop');
            }
            const status = await settled(page);
            assert.equal(await runsRead() - before, c.runs, `${c.what}: runs added`);
            if (c.message instanceof RegExp)
                assert.match(status, c.message, c.what);
            else if (c.message)
                assert.equal(status, c.message, c.what);
            if (c.alert)
                assert.equal(await page.locator('#ClassMessage').textContent(), c.alert, c.what);
            if (c.reason)
                assert.deepEqual((await notCounted(page)).at(-1), c.reason, c.what);
        }
        // Whatever came later, the first run is still there and counted.
        await page.selectOption('#FieldChooser', '2000-001T');
        const players = await page.$$eval('#ClassTable tbody tr', (rows) => rows.map((row) => `${row.cells[0].textContent} ${row.cells[7].textContent}`));
        assert.ok(players.includes('Bo ok') && players.includes('Eve ok') && !players.some((p) => p.startsWith('Old')), 'the files read before stay');
        assert.deepEqual(browser.blocked, [], 'nothing is sent anywhere');
        assert.deepEqual(browser.errors, []);
    } finally {
        await browser.close();
        rmSync(folder, { recursive: true, force: true });
    }
});

test('the Gamble page shows each pupil against the day\'s need, only for a field with a gamble or a need', async () => {
    const browser = await openBrowser();
    try {
        const page = await openClassResults(browser);
        // Camel 1 in 2, a need of 100, eight visits: the camels' route is drawn to 100.
        const gamble = { seed: 77, rules: { gamble: 1, need: 2, visits: 1 } };
        const { codes, gambleCode, plainCode } = await page.evaluate(async (field) => {
            const core = await createFlittaCore();
            const ann = core.encodeResultCode(field, [84, 85, 86, 87, 88, 89, 90, 91]);
            const ben = core.encodeResultCode(field, [1, 2, 3, 4, 5, 6, 7, 8]);
            const cy = core.encodeResultCode(4242, [5, 6]);
            return { codes: `Ann: ${ann}\nBen: ${ben}\nCy: ${cy}\n`, gambleCode: core.encodeFieldCode(field), plainCode: core.encodeFieldCode(4242) };
        }, gamble);
        await addCodes(page, codes);
        await settled(page);
        const tab = page.locator('#ClassTabGamble');
        await page.selectOption('#FieldChooser', plainCode);
        assert.ok(await tab.isHidden(), 'no Gamble page for a field without a gamble');
        await page.selectOption('#FieldChooser', gambleCode);
        await tab.click();
        assert.ok(await page.locator('#ClassPageGamble').isVisible());
        const rows = await page.$$eval('#GambleTable tbody tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
        // Ann's chance: 93 of the 256 ways her eight camels could pay reach 100.
        assert.deepEqual(rows[0], ['Ann', '1.000', '100', 'met', '0.363']);
        assert.equal(rows.length, 2);
        assert.equal(rows[1][0], 'Ben');
        assert.match(rows[1][1], /^[01]\.\d{3}$/);
        const met = rows.filter((row) => row[3] === 'met').length;
        assert.ok(rows.every((row) => ['met', 'not met'].includes(row[3])));
        assert.equal(await page.locator('#GambleLine').textContent(),
            `${met} of 2 counted runs met the day's need of 100 (${met === 1 ? '50.0' : '100.0'} %).`);
        // Choosing a field without a gamble leaves the page for the table.
        await page.selectOption('#FieldChooser', plainCode);
        assert.ok(await tab.isHidden());
        assert.equal(await page.getAttribute('#ClassTabTable', 'aria-selected'), 'true');
    } finally {
        await browser.close();
    }
});
