// SPDX-License-Identifier: GPL-3.0-or-later
// Predict for any experiment and the lesson plans in the page: one's own settings predicted
// against the standard rules (and the reason beside the button where nothing can be), and a
// ready-made experiment's lesson plan with the prediction's figures, printed on one page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openBrowser, pageUrl } from './browser.mjs';

let browser;

before(async () => {
    browser = await openBrowser();
    await browser.open(pageUrl);
});

after(async () => {
    await browser?.close();
});

function popplerAvailable() {
    try {
        execFileSync('pdftotext', ['-v'], { stdio: 'ignore' });
        return true;
    } catch {
        return false;
    }
}

async function openExperiment(page) {
    await page.click('#Meadow1');
    await page.click('#Experiment1');
    await page.waitForSelector('#ExperimentForm:not([hidden])');
}

/** What the core compares for the window's choice and code. */
function coreConditions(page) {
    return page.evaluate(async () => (await createFlittaCore()).conditionsToPredict(
        Number(document.getElementById('ReadyBox').value), document.getElementById('ExperimentCode').value));
}

test('"None: my own settings" predicts the settings against the standard rules; where nothing can be predicted the reason stands beside Predict', async () => {
    const { page } = browser;
    await openExperiment(page);
    // Before any Reset: the standard rules, nothing of one's own to compare.
    assert.equal(await page.inputValue('#ReadyBox'), '-1');
    const shownRules = await page.$$eval('#ExperimentForm select[id^="Setting_"]',
        (selects) => Object.fromEntries(selects.map((s) => [s.id.slice('Setting_'.length), Number(s.value)])));
    // Every setting the window offers shows the standard rules' choice.
    const standard = await page.evaluate(async () => (await createFlittaCore()).describeRules({}).rules);
    assert.deepEqual(shownRules, Object.fromEntries(Object.keys(shownRules).map((key) => [key, standard[key]])));
    assert.equal(await page.isDisabled('#PredictButton'), true);
    assert.equal(await page.isVisible('#PredictReason'), true);
    assert.match(await page.textContent('#PredictReason'), /standard rules.*change a setting/);
    // A seed that is none: the reason says so.
    await page.fill('#SeedEdit', '');
    assert.equal(await page.isDisabled('#PredictButton'), true);
    assert.equal(await page.textContent('#PredictReason'), 'Type a seed from 0 to 2147483647 to predict.');
    await page.fill('#SeedEdit', '77');

    // A run of 5 visits instead of 15: B, against the standard rules as A, on seed 77.
    await page.selectOption('#Setting_visits', '0');
    assert.equal(await page.isDisabled('#PredictButton'), false);
    assert.equal(await page.isVisible('#PredictReason'), false);
    assert.equal(await page.isDisabled('#LessonPlanButton'), true);
    const conditions = await coreConditions(page);
    assert.equal(conditions.firstCode, await page.evaluate(async () => (await createFlittaCore()).encodeFieldCode(77)));
    assert.equal(conditions.secondCode, await page.inputValue('#ExperimentCode'));
    await page.click('#PredictButton');
    await page.waitForSelector('#PredictTable:not([hidden])', { timeout: 300000 });
    assert.deepEqual(await page.$$eval('#PredictTable thead th', (ths) => ths.map((th) => th.textContent)),
        ['measure', 'A: standard rules', 'B: your settings', 'B - A']);
    const note = await page.textContent('#PredictProgress');
    assert.ok(note.includes(`A: standard rules, field code ${conditions.firstCode}; B: your settings, field code ${conditions.secondCode}.`), note);
    // A shorter day is about the species visited: that row is the headline.
    assert.deepEqual(await page.$$eval('#PredictTable tr.headline th', (ths) => ths.map((th) => th.textContent)), ['species (headline)']);

    // Back to the standard rules: greyed out again, with the reason.
    await page.selectOption('#Setting_visits', '4');
    assert.equal(await page.isDisabled('#PredictButton'), true);
    assert.equal(await page.isVisible('#PredictReason'), true);
    await page.keyboard.press('Escape');
    assert.deepEqual(browser.errors, []);
});

test('a ready-made experiment\'s lesson plan carries its prediction and prints on one page', { skip: !popplerAvailable() && 'no poppler-utils' }, async () => {
    const { page } = browser;
    const folder = mkdtempSync(join(tmpdir(), 'flitta-plan-'));
    try {
        await openExperiment(page);
        await page.fill('#SeedEdit', '4242');
        const ready = await page.evaluate(async () => (await createFlittaCore()).readyExperiments());
        const picky = ready.findIndex((r) => r.name === 'Picky bee');
        await page.selectOption('#ReadyBox', String(picky));
        assert.equal(await page.isDisabled('#LessonPlanButton'), false);
        // The first Lesson Plan... predicts, then opens the plan.
        await page.click('#LessonPlanButton');
        await page.waitForSelector('#LessonPlanForm:not([hidden])', { timeout: 300000 });
        const plan = await page.evaluate(async ([i]) => (await createFlittaCore()).lessonPlan(i, 4242, [], [], '.'), [picky]);
        const shown = await page.textContent('#LessonPlanView');
        for (const part of [plan.title, plan.question, plan.conditions[0].fieldCode, plan.conditions[1].fieldCode, plan.why])
            assert.ok(shown.includes(part), part);
        // The figures: the seed's own meadows, then the means of 20, one row per measure the plan names.
        const figures = await page.$$eval('#LessonPlanView .plan-figures tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
        assert.deepEqual(figures.map((row) => row[0]), ['Visits to Azalea or Poppy', 'Ratio (reward \u00f7 cost)']);
        for (const row of figures)
            assert.equal(row.length, 5);
        assert.match(shown, /Visits to Azalea or Poppy: \d+\.\d on A and \d+\.\d on B, on average\. So theory expects/);
        assert.equal(await page.$$eval('#LessonPlanView .plan-results tbody tr', (trs) => trs.length), plan.tableRows);

        // Printed: the plan alone, on one page of A4 and of Letter. The browser's own print
        // dialog stands aside for the test's page.pdf, which prints with the same stylesheet.
        await page.evaluate(() => {
            window.printed = [];
            window.print = () => window.printed.push(document.title);
        });
        await page.click('#PrintPlan');
        assert.equal(await page.evaluate(() => document.body.classList.contains('print-plan')), true);
        assert.deepEqual(await page.evaluate(() => window.printed), ['Flitta lesson plan - Picky bee']);
        for (const format of ['A4', 'Letter']) {
            const file = join(folder, `plan-${format}.pdf`);
            writeFileSync(file, await page.pdf({ format }));
            const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
            assert.match(info, /Pages:\s+1\n/, `${format}: ${info}`);
            const text = execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
            for (const part of [plan.title, plan.conditions[0].fieldCode, plan.conditions[1].fieldCode, 'What the best bee does',
                'Talk about it', ...figures.flat()])
                assert.ok(text.includes(part), `${format}: ${part}`);
            // Nothing of the game's window is printed with it.
            assert.ok(!text.includes('Foraging Data'), format);
        }
        if (process.env.FLITTA_PLAN_PNG)
            execFileSync('pdftoppm', ['-r', '70', '-png', join(folder, 'plan-A4.pdf'), process.env.FLITTA_PLAN_PNG]);

        // Again for the same experiment and seed: at once, no second prediction.
        await page.keyboard.press('Escape');
        assert.equal(await page.evaluate(() => document.body.classList.contains('print-plan')), false);
        await page.click('#LessonPlanButton');
        assert.equal(await page.isVisible('#LessonPlanForm'), true);
        assert.equal(await page.isDisabled('#StopPredict'), true);
        // File > Print prints the log again, not the plan.
        await page.click('#PrintPlan');
        await page.click('#Item1');
        await page.click('#Print1');
        assert.equal(await page.evaluate(() => document.body.classList.contains('print-plan')), false);

        // Every other experiment's plan, with its figures, fits one page too.
        for (let i = 0; i < ready.length; ++i) {
            if (i === picky)
                continue;
            await page.click('#Meadow1');
            await page.click('#Experiment1');
            await page.selectOption('#ReadyBox', String(i));
            await page.click('#LessonPlanButton');
            await page.waitForFunction((name) => document.querySelector('#LessonPlanView h1')?.textContent === name
                && !document.getElementById('LessonPlanForm').hidden, ready[i].name, { timeout: 300000 });
            await page.click('#PrintPlan');
            for (const format of ['A4', 'Letter']) {
                const file = join(folder, `plan-${i}-${format}.pdf`);
                writeFileSync(file, await page.pdf({ format }));
                assert.match(execFileSync('pdfinfo', [file], { encoding: 'utf8' }), /Pages:\s+1\n/, `${ready[i].name}, ${format}`);
            }
            if (process.env.FLITTA_PLAN_PNG)
                execFileSync('pdftoppm', ['-r', '70', '-png', join(folder, `plan-${i}-Letter.pdf`), `${process.env.FLITTA_PLAN_PNG}-${i}`]);
        }
        assert.deepEqual(browser.errors, []);
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
});
