// SPDX-License-Identifier: GPL-3.0-or-later
// The run report of a run on a meadow of patches shows its stays: the core's table of
// stays, and a chart whose marks stand where the core puts the theorem's touch, the
// player's leaving and the best route's; a meadow without patches shows none.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { flyUntilLogLines, openBrowser, pageUrl } from './browser.mjs';

let browser;

before(async () => {
    browser = await openBrowser({ viewport: { width: 1400, height: 1000 } });
    await browser.open(pageUrl);
});

after(async () => {
    await browser?.close();
});

// Five pressable flowers of each of the three patches in turn, as field points.
async function patchPresses(page, code) {
    return page.evaluate(async (c) => {
        const core = await createFlittaCore();
        const play = new core.Play();
        play.start(c);
        const presses = [];
        for (let patch = 0; patch < 3; ++patch) {
            let taken = 0;
            play.layout.flowers.forEach((f, i) => {
                const k = i + 1;
                if (taken < 5 && (k - 1) % 3 === patch && play.flowerAt(f.x + 15, f.y + 15) === k) {
                    presses.push([f.x + 15, f.y + 15, k]);
                    ++taken;
                }
            });
        }
        play.delete?.();
        return presses;
    }, code);
}

// The height of the picture Save as PNG downloads.
async function savedPngHeight(page, shot = null) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#SavePng')]);
    if (shot !== null && process.env.FLITTA_SHOTS)
        await download.saveAs(`${process.env.FLITTA_SHOTS}/${shot}`);
    return readFileSync(await download.path()).readUInt32BE(20);
}

async function playOn(page, code) {
    await page.click('#Meadow1');
    await page.click('#PlayFieldCode1');
    await page.fill('#CodeEdit', code);
    await page.keyboard.press('Enter');
}

test("a patch run's report shows its stays with the core's numbers; a meadow without patches none", async () => {
    const { page } = browser;
    const code = await page.evaluate(async () => (await createFlittaCore()).encodeFieldCode({ seed: 0x2468ACE,
        rules: { ...(await createFlittaCore()).decodeFieldCode('2000-001T').rules, layout: 1, depletion: 1, travel: 2 } }));
    await playOn(page, code);
    assert.equal(await page.textContent('#FieldCodeLabel'), `Field code: ${code}`);
    const presses = await patchPresses(page, code);
    assert.equal(presses.length, 15);
    const field = page.locator('#field');
    for (const [n, [x, y]] of presses.entries()) {
        await field.click({ position: { x, y } });
        if (n < 14)
            await flyUntilLogLines(page, 2 + n);
    }
    // The last flight ends the run, and the report opens by itself.
    for (let second = 0; second < 60 && !await page.isVisible('#ReportForm'); ++second)
        await page.clock.runFor(1000);
    assert.equal(await page.isVisible('#ReportForm'), true);
    assert.equal(await page.isVisible('#Stays'), true);
    await page.waitForFunction(() => !document.getElementById('ProofLabel').classList.contains('working'), null, { timeout: 120_000 });
    const route = presses.map(([, , k]) => k);
    const expected = await page.evaluate(async ([c, r]) => {
        const core = await createFlittaCore();
        const reading = core.decodeResultCode(document.getElementById('ResultCode').value);
        const curves = core.stayCurvesOf(c, r);
        const at = (curve, n) => [curve.points[n].cost, curve.points[n].reward];
        return {
            played: reading.flowers,
            header: core.stayTableHeader(),
            rows: core.stayTableRows(c, r),
            touches: curves.map((curve) => at(curve, curve.touch)),
            left: curves.filter((curve) => curve.left).map((curve) => at(curve, curve.visits)),
        };
    }, [code, route]);
    assert.deepEqual(expected.played, route);
    assert.deepEqual(await page.$$eval('#StayTable thead th', (cells) => cells.map((c) => c.textContent)), expected.header);
    assert.equal(expected.header[5], 'giving-up reward');
    const rows = await page.$$eval('#StayTable tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
    assert.deepEqual(rows, expected.rows);
    assert.deepEqual(rows.map((row) => row[0]), ['1', '2', '3']);
    const marks = (cls) => page.$$eval(`#StayChart .${cls}`, (items) => items.map((m) => [Number(m.dataset.cost), Number(m.dataset.reward)]));
    assert.deepEqual(await marks('stay-touch'), expected.touches);
    assert.deepEqual(await marks('stay-left'), expected.left);
    assert.equal(expected.left.length, 2, 'the last stay is never left');
    assert.equal(await page.locator('#StayChart .stay-tangent').count(), 3);
    assert.ok(await page.locator('#StayChart .stay-best-left').count() >= 1, "the best route's leaving is marked");
    // Each tangent starts at minus its stay's travel, on the zero line.
    const starts = await page.$$eval('#StayChart .stay-student', (lines) => lines.map((l) => l.getAttribute('points').split(' ')[0]));
    const tangents = await page.$$eval('#StayChart .stay-tangent', (lines) => lines.map((l) => `${l.getAttribute('x1')},${l.getAttribute('y1')}`));
    assert.deepEqual(tangents, starts);
    if (process.env.FLITTA_SHOTS)
        await page.locator('#ReportForm').screenshot({ path: `${process.env.FLITTA_SHOTS}/report-stays.png` });
    const patchPicture = await savedPngHeight(page, 'report-stays-saved.png');

    // The standard meadow after one visit: the report without stays.
    await page.focus('#Show_student');
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible('#ReportForm'), false);
    await playOn(page, '2000-001T');
    const [[x, y]] = await patchPresses(page, '2000-001T');
    await field.click({ position: { x, y } });
    await flyUntilLogLines(page, 2);
    await page.click('#Meadow1');
    await page.click('#RunReport1');
    assert.equal(await page.isVisible('#ReportForm'), true);
    assert.equal(await page.isVisible('#Stays'), false);
    // The saved picture holds the stays chart only where there are stays.
    assert.ok(patchPicture >= await savedPngHeight(page) + 200, 'the stays chart is in the saved picture');
});

test("Class Results plots the class's visits per stay with the best route's and the theorem's, and Compare shows both fields'", async () => {
    const page = browser.page;
    await browser.open(pageUrl);
    const made = await page.evaluate(async () => {
        const core = await createFlittaCore();
        const rules = core.decodeFieldCode('2000-001T').rules;
        const fields = [1, 3].map((travel) => core.encodeFieldCode({ seed: 77, rules: { ...rules, layout: 1, depletion: 1, travel } }));
        const lines = [];
        const expected = fields.map((field) => {
            const routes = ['nearest', 'greedy', 'richest'].map((rule) => [...core.ruleForager(field, rule, 0).flowers]);
            routes.forEach((flowers, i) => lines.push(`P${i}: ${core.encodeResultCode(field, flowers)}`));
            return { field, runs: routes.map((flowers) => core.visitsPerStay(field, flowers)), mvt: core.mvtPrediction(field).visitsPerStay };
        });
        return { text: lines.join('\n'), expected };
    });
    await page.click('#Meadow1');
    await page.click('#ClassResults1');
    await page.waitForSelector('#ClassResultsForm:not([hidden])');
    await page.locator('#ClassCodes').evaluate((box, pasted) => {
        box.value = pasted;
    }, made.text);
    await page.click('#AddCodes');
    await page.waitForFunction(() => document.getElementById('ClassStop').disabled, null, { timeout: 180_000 });
    await page.click('#ClassTabStays');
    const values = (selector) => page.$$eval(selector, (marks) => marks.map((m) => Number(m.dataset.value)));
    const shown = made.expected.find((e) => e.field === made.expected[0].field);
    assert.deepEqual((await values('#StaysChart .stay-run')).sort(), [...shown.runs].sort());
    assert.deepEqual(await values('#StaysChart .stay-mvt'), [shown.mvt]);
    const best = await values('#StaysChart .stay-best');
    assert.equal(best.length, 1, "the best route's stay is marked once the field is solved");
    assert.ok(best[0] >= 1);

    await page.click('#ClassTabCompare');
    assert.equal(await page.isVisible('#CompareStays'), true);
    assert.deepEqual(await values('#CompareStays .stay-mvt'), made.expected.map((e) => e.mvt));
    assert.deepEqual((await values('#CompareStays .stay-run')).sort(), made.expected.flatMap((e) => e.runs).sort());
    assert.equal((await values('#CompareStays .stay-best')).length, 2);
    if (process.env.FLITTA_SHOTS)
        await page.locator('#CompareStays').screenshot({ path: `${process.env.FLITTA_SHOTS}/compare-stays.png` });
});
