// SPDX-License-Identifier: GPL-3.0-or-later
// Experiments in the page: a version-2 link plays its meadow under its rules to the end with
// the core's experiment lines in the log; the Experiment window makes the core's code from
// its settings and plays it; Predict reports its progress and stops on Stop.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { clipboardText, flyUntilLogLines, openBrowser, pageUrl } from './browser.mjs';

// Seed 5, net gain, 5 visits per run.
const FiveVisits = '4000-005G-C000-06';
const FiveVisitsRules = { currency: 1, handling: 0, costFactor: 4, rewards: 0, counts: 0, layout: 0, visits: 0, depletion: 0, travel: 0,
    gamble: 0, odds: 0, need: 0 };
let browser;

before(async () => {
    browser = await openBrowser();
    await browser.open(`${pageUrl}#field=${FiveVisits}`);
});

after(async () => {
    await browser?.close();
});

function openExperiment(page) {
    return page.click('#Meadow1').then(() => page.click('#Experiment1'));
}

/** The code the core makes of the window's settings and seed. */
function coreCode(page, seed, rules) {
    return page.evaluate(async ([s, r]) => (await createFlittaCore()).encodeFieldCode({ seed: s, rules: r }), [seed, rules]);
}

function selectedRules(page) {
    return page.$$eval('#ExperimentForm select[id^="Setting_"]',
        (selects) => Object.fromEntries(selects.map((s) => [s.id.slice('Setting_'.length), Number(s.value)])));
}


test('a version-2 link plays its 5-visit run to the end: the log closes with the core\'s experiment lines', async () => {
    const { page } = browser;
    // Five presses the core accepts, and the log the core writes for them.
    const expected = await page.evaluate(async (code) => {
        const core = await createFlittaCore();
        const run = new core.Play();
        run.start(code);
        const presses = [];
        const lines = [core.logHeader(true)];
        for (let k = 1; k <= 100 && !run.runOver(); ++k) {
            const f = run.layout.flowers[k - 1];
            const [x, y] = [f.centreX, f.centreY];
            const takeoff = run.press(x, y, { costBenefit: true, separator: '.' });
            if (takeoff === null)
                continue;
            while (run.tick() !== null);
            run.land({});
            presses.push([x, y]);
            lines.push(core.visitLine(takeoff.visit, true, '.'));
        }
        lines.push(...core.runSummaryLines(run.totalReward(), run.totalCost(), run.rewardCostRatio(), true, true, '.'),
            ...core.experimentLines(code, run.totalReward(), run.totalCost(), true));
        const reading = core.decodeFieldCode(code);
        const result = { presses, log: lines.map((l) => `${l}\r\n`).join(''), rules: reading.rules, label: `${reading.name}: ${reading.summary}`,
            resultCode: core.encodeResultCode(code, run.route()), experimentLines: core.experimentLines(code, run.totalReward(), run.totalCost(), true) };
        run.delete();
        return result;
    }, FiveVisits);
    assert.deepEqual(expected.rules, FiveVisitsRules);
    assert.equal(expected.presses.length, 5);
    assert.deepEqual(expected.experimentLines.map((l) => l.split('\t')[0]), ['Experiment:', 'Net gain:']);

    await page.click('#Button1');
    assert.equal(await page.textContent('#FieldCodeLabel'), `Field code: ${FiveVisits}`);
    assert.equal(await page.isVisible('#ExperimentLabel'), true);
    assert.equal(await page.textContent('#ExperimentLabel'), expected.label);
    assert.equal(expected.label, 'Own experiment: net gain; 5 visits');
    const field = page.locator('#field');
    for (const [n, [x, y]] of expected.presses.entries()) {
        await field.click({ position: { x, y } });
        await flyUntilLogLines(page, 2 + n + (n === 4 ? 7 : 0));
    }
    await page.click('#Button3');
    assert.equal(await clipboardText(page), expected.log);
    // The report opened at the run's end, with the result code of the meadow's code.
    assert.equal(await page.isVisible('#ReportForm'), true);
    assert.equal(await page.inputValue('#ResultCode'), expected.resultCode);
    await page.focus('#Show_student');
    await page.keyboard.press('Escape');
    // The run is over after its fifth visit: the next press shows the notice.
    await field.click({ position: { x: expected.presses[0][0], y: expected.presses[0][1] } });
    assert.equal(await page.locator('dialog[open] .box-text').textContent(), 'End of run.  Click Reset button to run again.');
    await page.locator('dialog[open] button').click();

    await page.click('#Meadow1');
    await page.click('#CopyFieldCode1');
    assert.equal(await clipboardText(page), FiveVisits);

    // A version-1 code is the standard rules again: no experiment label.
    await page.click('#Meadow1');
    await page.click('#PlayFieldCode1');
    await page.fill('#CodeEdit', '2000-001T');
    await page.keyboard.press('Enter');
    assert.equal(await page.textContent('#FieldCodeLabel'), 'Field code: 2000-001T');
    assert.equal(await page.isVisible('#ExperimentLabel'), false);
    // Play Field Code takes a version-2 code as typed, in small letters and without hyphens.
    await page.click('#Meadow1');
    await page.click('#PlayFieldCode1');
    await page.fill('#CodeEdit', FiveVisits.replace(/-/g, '').toLowerCase());
    await page.keyboard.press('Enter');
    assert.equal(await page.textContent('#FieldCodeLabel'), `Field code: ${FiveVisits}`);
    assert.equal(await page.textContent('#ExperimentLabel'), expected.label);
});

test('the Experiment window makes the core\'s code of its settings and seed, and plays and shows it', async () => {
    const { page } = browser;
    await openExperiment(page);
    assert.equal(await page.isVisible('#ExperimentForm'), true);
    // The seed of the meadow shown is offered first.
    assert.equal(await page.inputValue('#SeedEdit'), '5');
    assert.equal(await page.inputValue('#ExperimentCode'), FiveVisits);

    const own = { currency: 1, handling: 3, costFactor: 7, rewards: 2, counts: 5, layout: 2, visits: 1, depletion: 0, travel: 0, gamble: 2, odds: 1, need: 3 };
    for (const [key, value] of Object.entries(own))
        await page.selectOption(`#Setting_${key}`, String(value));
    await page.fill('#SeedEdit', '12345');
    assert.deepEqual(await selectedRules(page), own);
    assert.equal(await page.inputValue('#ExperimentCode'), await coreCode(page, 12345, own));
    // Patches that run dry and travel are offered on a clumped layout only: on an even one they
    // are off, and the code is that of the settings without them.
    await page.selectOption('#Setting_depletion', '2');
    await page.selectOption('#Setting_travel', '1');
    assert.equal(await page.inputValue('#ExperimentCode'), await coreCode(page, 12345, { ...own, depletion: 2, travel: 1 }));
    await page.selectOption('#Setting_layout', '0');
    assert.equal(await page.isDisabled('#Setting_depletion'), true);
    assert.equal(await page.isDisabled('#Setting_travel'), true);
    assert.deepEqual(await selectedRules(page), { ...own, layout: 0 });
    assert.equal(await page.inputValue('#ExperimentCode'), await coreCode(page, 12345, { ...own, layout: 0 }));
    // The gamble's odds are offered with a gamble species only: without one they are off, at
    // "1 in 2", and a day's need stays, as it means something alone.
    await page.selectOption('#Setting_gamble', '0');
    assert.equal(await page.isDisabled('#Setting_odds'), true);
    assert.deepEqual(await selectedRules(page), { ...own, layout: 0, gamble: 0, odds: 0 });
    assert.equal(await page.inputValue('#ExperimentCode'), await coreCode(page, 12345, { ...own, layout: 0, gamble: 0, odds: 0 }));
    await page.selectOption('#Setting_gamble', '3');
    assert.equal(await page.isDisabled('#Setting_odds'), false);
    assert.equal(await page.inputValue('#Setting_odds'), '0');

    // Each condition of each ready-made experiment sets the settings to its rules.
    const ready = await page.evaluate(async () => (await createFlittaCore()).readyExperiments());
    for (const [i, experiment] of ready.entries()) {
        await page.selectOption('#ReadyBox', String(i));
        assert.equal(await page.textContent('#ReadyQuestion'), `Question: ${experiment.question}`);
        assert.equal(await page.textContent('#ReadyTheory'), `Theory: ${experiment.theory}`);
        assert.equal(await page.isChecked('#Condition1'), true);
        assert.deepEqual(await selectedRules(page), experiment.first, experiment.name);
        assert.equal(await page.inputValue('#ExperimentCode'), await coreCode(page, 12345, experiment.first));
        await page.check('#Condition2');
        assert.deepEqual(await selectedRules(page), experiment.second, experiment.name);
        assert.equal(await page.inputValue('#ExperimentCode'), await coreCode(page, 12345, experiment.second));
    }
    // A setting of one's own leaves both conditions unchosen.
    await page.selectOption('#Setting_handling', '7');
    assert.equal(await page.isChecked('#Condition1') || await page.isChecked('#Condition2'), false);
    await page.check('#Condition1');

    const code = await page.inputValue('#ExperimentCode');
    await page.click('#CopyExperimentCode');
    assert.equal(await clipboardText(page), code);
    await page.click('#ShowExperimentCode');
    assert.equal(await page.isVisible('#ProjectorForm'), true);
    assert.equal((await page.textContent('#ProjectorCode')).includes(code), true);
    await page.click('#ProjectorClose');

    await page.click('#PlayExperiment');
    assert.equal(await page.textContent('#FieldCodeLabel'), `Field code: ${code}`);
    const label = await page.evaluate(async (c) => {
        const reading = (await createFlittaCore()).decodeFieldCode(c);
        return `${reading.name}: ${reading.summary}`;
    }, code);
    assert.equal(await page.textContent('#ExperimentLabel'), label);
    assert.equal(await page.evaluate(() => document.getElementById('log').textContent.split('\n').length), 1);
});

test('Predict tells its progress and stops on Stop; a prediction run through fills the table', async () => {
    const { page } = browser;
    await openExperiment(page);
    await page.selectOption('#ReadyBox', '0');
    assert.equal(await page.isDisabled('#StopPredict'), true);
    await page.click('#PredictButton');
    assert.equal(await page.isDisabled('#PredictButton'), true);
    await page.waitForFunction(() => /^Predicting: meadow [1-9]\d* of 40$/.test(document.getElementById('PredictProgress').textContent),
        null, { timeout: 60000 });
    await page.click('#StopPredict');
    assert.equal(await page.textContent('#PredictProgress'), 'Prediction stopped.');
    assert.equal(await page.isDisabled('#StopPredict'), true);
    assert.equal(await page.isDisabled('#PredictButton'), false);
    assert.equal(await page.isVisible('#PredictTable'), false);

    // The last ready-made experiment's table: every measure, the headline marked, B - A.
    const ready = await page.evaluate(async () => (await createFlittaCore()).readyExperiments());
    const last = ready.length - 1;
    await page.selectOption('#ReadyBox', String(last));
    await page.click('#PredictButton');
    await page.waitForSelector('#PredictTable:not([hidden])', { timeout: 300000 });
    assert.match(await page.textContent('#PredictProgress'), /^Predicted from the best routes on 20 meadows per condition/);
    const rows = await page.$$eval('#PredictTable tbody tr', (trs) => trs.map((tr) => ({
        headline: tr.classList.contains('headline'), cells: [...tr.cells].map((c) => c.textContent) })));
    const names = await page.evaluate(async () => (await createFlittaCore()).measures().map((m) => m.name));
    assert.deepEqual(rows.map((r) => r.cells[0].replace(' (headline)', '')), names);
    assert.deepEqual(rows.filter((r) => r.headline).map((r) => r.cells[0]), [`${ready[last].measure} (headline)`]);
    for (const { cells } of rows) {
        const [a, b] = [cells[1], cells[2]].map((text) => Number(/^(-?\d+\.\d\d) ± \d+\.\d\d$/.exec(text)[1]));
        assert.ok(Math.abs(Number(cells[3]) - (b - a)) <= 0.0100001, `${cells.join(' | ')}`);
    }
    assert.deepEqual(await page.$$eval('#PredictTable thead th', (ths) => ths.map((th) => th.textContent)),
        ['measure', `A: ${ready[last].firstName}`, `B: ${ready[last].secondName}`, 'B - A']);
});

test('a gamble field\'s chance curve: every g\'s chance as the core has it, the highest and the best by expected value marked, the rule\'s line', async () => {
    const { page } = browser;
    await openExperiment(page);
    await page.selectOption('#ReadyBox', '-1');
    // Without a gamble species there is no curve to offer.
    await page.selectOption('#Setting_gamble', '0');
    assert.equal(await page.isVisible('#ChancePanel'), false);
    // Five visits, Camel 1 in 3, a need of 80 on seed 77: solved whole at once.
    const rules = { currency: 0, handling: 0, costFactor: 4, rewards: 0, counts: 0, layout: 0, visits: 0, depletion: 0, travel: 0,
        gamble: 1, odds: 1, need: 1 };
    for (const [key, value] of Object.entries(rules)) {
        if (!await page.isDisabled(`#Setting_${key}`))
            await page.selectOption(`#Setting_${key}`, String(value));
    }
    await page.fill('#SeedEdit', '77');
    assert.deepEqual(await selectedRules(page), rules);
    assert.equal(await page.isVisible('#ChancePanel'), true);
    await page.click('#ChanceButton');
    await page.waitForSelector('#ChanceSvg', { timeout: 120000 });
    assert.equal(await page.isDisabled('#ChanceButton'), false);
    const expected = await page.evaluate(async (r) => (await createFlittaCore()).gambleCurve({ seed: 77, rules: r }, 30, '.', null), rules);
    const points = await page.$$eval('#ChanceSvg .chance-point', (cs) => cs.map((c) => [Number(c.dataset.g), Number(c.dataset.chance)]));
    assert.deepEqual(points, expected.counts.map((c) => [c.gambles, c.chance]));
    assert.equal(points.length, 6);
    // The chance is exact: favourable outcomes over 3^g.
    for (const c of expected.counts)
        assert.equal(c.outcomes, 3 ** c.gambles);
    assert.equal(Number(await page.getAttribute('#ChanceSvg .chance-most-likely', 'data-g')), expected.mostLikely);
    assert.equal(Number(await page.getAttribute('#ChanceSvg .chance-best-expected', 'data-g')), expected.bestExpected);
    assert.equal(await page.textContent('#ChanceSummary'), `${expected.summary}\n${expected.energyBudget}`);
    assert.match(expected.energyBudget, /so gamble\.$/);
    await page.keyboard.press('Escape');
});

test('Class Results compares two fields as the core does: the class, the best routes, the prediction and the differences', async () => {
    const { page } = browser;
    // A small class on both conditions of the first ready-made experiment, from the rule foragers' routes.
    const made = await page.evaluate(async () => {
        const core = await createFlittaCore();
        const ready = core.readyExperiments()[0];
        const codes = [ready.first, ready.second].map((rules) => core.encodeFieldCode({ seed: 77, rules }));
        const lines = [];
        for (const code of codes) {
            for (const [player, rule] of [['Ann', 'nearest'], ['Ben', 'greedy'], ['Cy', 'richest']])
                lines.push(`${player}: ${core.encodeResultCode(code, [...core.ruleForager(code, rule, 0).flowers])}`);
        }
        // A third field, the seed under the standard rules.
        lines.push(`Di: ${core.encodeResultCode(77, [...core.ruleForager(77, 'nearest', 0).flowers])}`);
        const results = new core.ClassResults();
        results.addResultCodes('pasted', lines.join('\n'));
        results.solveFields(0, 30);
        const conditions = codes.map((fieldCode) => ({ fieldCode, runs: results.fieldMeasures(fieldCode), best: results.bestMeasures(fieldCode),
            prediction: core.predictMeasures(fieldCode, core.predictionMeadows, 2, () => undefined) }));
        const before = core.compareConditions({ ...conditions[0], prediction: null }, { ...conditions[1], prediction: null }, '.');
        const after = core.compareConditions(conditions[0], conditions[1], '.');
        results.delete();
        return { codes, text: lines.join('\n'), before, after };
    });
    await page.click('#Meadow1');
    await page.click('#ClassResults1');
    await page.fill('#ClassCodes', made.text);
    await page.click('#AddCodes');
    await page.waitForFunction(() => document.getElementById('ClassStop').disabled, null, { timeout: 120000 });
    await page.click('#ClassTabCompare');
    assert.equal(await page.inputValue('#FirstFieldChooser'), made.codes[0]);
    assert.equal(await page.inputValue('#SecondFieldChooser'), made.codes[1]);
    const cells = () => page.$$eval('#CompareTable tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
    const expected = (comparison) => comparison.rows.map((row) => [row.measure,
        ...row.conditions.flatMap((side) => [side.runs, side.best, side.predicted]), row.classDifference, row.predictedDifference, row.moved]);
    // While the prediction is worked on, the class and the best routes are there already.
    await page.waitForFunction(() => document.querySelector('#CompareTable tbody td:nth-child(2)')?.textContent !== '', null, { timeout: 60000 });
    const early = await cells();
    assert.deepEqual(early.map((row) => [row[0], row[1], row[2], row[4], row[5], row[7]]),
        expected(made.before).map((row) => [row[0], row[1], row[2], row[4], row[5], row[7]]));

    await page.waitForFunction(() => document.getElementById('ComparePredictStop').disabled
        && document.querySelector('#CompareTable tbody td:nth-child(4)')?.textContent !== '', null, { timeout: 300000 });
    assert.deepEqual(await cells(), expected(made.after));
    assert.match(await page.textContent('#CompareTable thead'), /First: predicted, 20 meadows/);
    // The dot plots of each field: its counted runs and its best route.
    assert.deepEqual(await page.$$eval('#ComparePlots svg', (plots) => plots.map((plot) => [plot.getAttribute('aria-label'),
        plot.querySelectorAll('.run-dot').length, plot.querySelectorAll('.marked-best').length])),
    [[`First field: ${made.codes[0]}`, 3, 1], [`Second field: ${made.codes[1]}`, 3, 1]]);
    if (process.env.FLITTA_COMPARE_SCREENSHOT) {
        await page.locator('#ComparePlots svg').last().scrollIntoViewIfNeeded();
        await page.screenshot({ path: process.env.FLITTA_COMPARE_SCREENSHOT, fullPage: true });
    }
    await page.click('#CopyComparison');
    assert.equal(await clipboardText(page), made.after.text);

    // A field without a prediction starts one; Stop ends it and says so.
    const standard = await page.evaluate(async () => (await createFlittaCore()).encodeFieldCode(77));
    await page.selectOption('#SecondFieldChooser', standard);
    assert.match(await page.textContent('#ComparePredictStatus'), /^predicting: \d+ of 20 meadows solved$/);
    await page.click('#ComparePredictStop');
    assert.equal(await page.textContent('#ComparePredictStatus'), 'Prediction stopped; choose the fields again to go on.');
    assert.equal(await page.isDisabled('#ComparePredictStop'), true);
    // The fields predicted before keep their prediction; the class's figures come back from the worker.
    await page.selectOption('#SecondFieldChooser', made.codes[1]);
    await page.waitForFunction(() => document.querySelector('#CompareTable tbody td:nth-child(5)')?.textContent !== '', null, { timeout: 60000 });
    assert.deepEqual(await cells(), expected(made.after));
    assert.equal(await page.isDisabled('#ComparePredictStop'), true);
    await page.click('#ClassTabTable');
});

test('Class Results of a net-gain field plots net gains: the runs by reward - cost, lines of equal net gain', async () => {
    const { page } = browser;
    // Three runs on the 5-visit net-gain meadow, from the rule foragers' routes.
    const made = await page.evaluate(async (code) => {
        const core = await createFlittaCore();
        const runs = [['Eli', 'nearest'], ['Fay', 'greedy'], ['Gil', 'richest']].map(([player, rule]) => {
            const route = core.ruleForager(code, rule, 0);
            return { player, code: core.encodeResultCode(code, [...route.flowers]), gain: route.reward - route.cost };
        });
        return { runs, text: runs.map((r) => `${r.player}: ${r.code}`).join('\n') };
    }, FiveVisits);
    if (!(await page.isVisible('#ClassCodes'))) {
        await page.click('#Meadow1');
        await page.click('#ClassResults1');
    }
    await page.fill('#ClassCodes', made.text);
    await page.click('#AddCodes');
    await page.waitForFunction(() => document.getElementById('ClassStop').disabled, null, { timeout: 120000 });
    await page.selectOption('#FieldChooser', FiveVisits);
    await page.click('#ClassTabRatios');
    assert.equal(await page.getAttribute('#RatioChart svg', 'aria-label'), `Net gains of the class, field ${FiveVisits}`);
    assert.match(await page.textContent('#RatioChart svg'), /reward - cost/);
    const dots = await page.$$eval('#RatioChart .run-dot title', (titles) => titles.map((t) => t.textContent).sort());
    assert.deepEqual(dots, made.runs.map((r) => `${r.player}: ${r.gain}`).sort());
    await page.click('#ClassTabCost');
    assert.equal(await page.locator('#CostChart .best-gain').count(), 1);
    assert.equal(await page.locator('#CostChart .median-gain').count(), 1);
    assert.equal(await page.locator('#CostChart .best-ratio').count(), 0);
    // The class's median net gain: each line keeps reward - cost at its gain along its length.
    const median = [...made.runs.map((r) => r.gain)].sort((a, b) => a - b)[1];
    assert.match(await page.textContent('#CostChart svg'), new RegExp(`class median ${median}`));
    await page.click('#ClassTabTable');
});

test('a gamble run\'s report names which gambles paid and the chance the route had to meet the need', async () => {
    const { page } = browser;
    // Camel 1 in 2 with a need of 80, five visits on seed 77: presses on the first five flowers.
    const expected = await page.evaluate(async () => {
        const core = await createFlittaCore();
        const code = core.encodeFieldCode({ seed: 77, rules: { gamble: 1, need: 1, visits: 0 } });
        const run = new core.Play();
        run.start(code);
        const presses = [];
        for (let k = 1; k <= 100 && !run.runOver(); ++k) {
            const f = run.layout.flowers[k - 1];
            const takeoff = run.press(f.centreX, f.centreY, { costBenefit: true, separator: '.' });
            if (takeoff === null)
                continue;
            while (run.tick() !== null);
            run.land({});
            presses.push([f.centreX, f.centreY]);
        }
        const lines = 1 + presses.length + core.runSummaryLines(run.totalReward(), run.totalCost(), run.rewardCostRatio(), true, true, '.').length
            + core.experimentLines(code, run.totalReward(), run.totalCost(), true).length;
        const report = core.gambleReportLines(code, run.route(), '.');
        run.delete();
        return { code, presses, lines, report };
    });
    assert.equal(expected.report.length, 2);
    // The windows the tests before left open stand over the field: they go first.
    for (const form of ['#ClassResultsForm', '#ExperimentForm', '#ReportForm']) {
        if (await page.isVisible(form)) {
            await page.locator(`${form} button`).first().focus();
            await page.keyboard.press('Escape');
        }
        assert.equal(await page.isVisible(form), false, form);
    }
    await page.click('#Meadow1');
    await page.click('#PlayFieldCode1');
    await page.fill('#CodeEdit', expected.code);
    await page.keyboard.press('Enter');
    assert.equal(await page.textContent('#FieldCodeLabel'), `Field code: ${expected.code}`);
    const field = page.locator('#field');
    for (const [n, [x, y]] of expected.presses.entries()) {
        await field.click({ position: { x, y } });
        await flyUntilLogLines(page, n === expected.presses.length - 1 ? expected.lines : 2 + n);
    }
    assert.equal(await page.isVisible('#ReportForm'), true);
    assert.equal(await page.isVisible('#GambleLabel'), true);
    assert.equal(await page.textContent('#GambleLabel'), expected.report.join('\n'));
    assert.match(expected.report[1], /^This route's chance to meet the day's need of 80: /);
    await page.focus('#Show_student');
    await page.keyboard.press('Escape');
});
