// SPDX-License-Identifier: GPL-3.0-or-later
// The seven settings live in localStorage under one key, kept across reloads; a missing,
// empty or damaged entry is a first start with its notice and the first-start values.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from './browser.mjs';

const Key = 'flitta.settings.v1';
const FirstStart = '{"Version":"1.4.2","PlayOpeningSound":"1","PlaySoundAfter15":"1","CostBenefitOption":"1","DisplaySummaryInfo":"1","PlayRandomSounds":"1","DataOptionsDisabled":"0"}';
const Notice = [['Info Box', 'Setting Basic Configuration']];
let browser;

before(async () => {
    browser = await openBrowser();
    await browser.open();
});

after(async () => {
    await browser?.close();
});

async function restartWith(entry) {
    await browser.page.evaluate(([key, value]) => {
        if (value === null)
            localStorage.removeItem(key);
        else
            localStorage.setItem(key, value);
    }, [Key, entry]);
    return browser.open();
}

const stored = () => browser.page.evaluate((key) => localStorage.getItem(key), Key);
const greyed = (id) => browser.page.$eval(id, (e) => e.classList.contains('greyed') && e.getAttribute('aria-disabled') === 'true');
const menuGreyed = (id) => browser.page.$eval(id, (e) => e.getAttribute('aria-disabled') === 'true');

test('a missing or damaged entry is a first start: the notice, then the seven first-start values', async () => {
    for (const entry of [null, '', '{not json', '[]', '"1"', 'null', '{}', '{"x": {}, "y": null}']) {
        assert.deepEqual(await restartWith(entry), Notice, `entry ${JSON.stringify(entry)}`);
        assert.equal(await stored(), FirstStart, `entry ${JSON.stringify(entry)}`);
    }
    assert.deepEqual(await browser.open(), [], 'the next start shows no notice');
});

test('stored values are read with the whole-number rule; missing keys take their defaults and are not added', async () => {
    const cases = [
        // entry, ratio greyed, Data Display greyed
        [{ Version: 'old' }, false, false],
        [{ costbenefitoption: '0', DataOptionsDisabled: '1' }, true, true],
        [{ CostBenefitOption: ' -0', DataOptionsDisabled: '$A' }, true, true],
        [{ CostBenefitOption: 'no', DataOptionsDisabled: 'true' }, false, false],
        [{ CostBenefitOption: '0x0', DataOptionsDisabled: '2' }, true, true],
    ];
    for (const [entry, ratioGreyed, dataGreyed] of cases) {
        assert.deepEqual(await restartWith(JSON.stringify(entry)), [], JSON.stringify(entry));
        assert.equal(await greyed('#Label5'), ratioGreyed, `ratio label for ${JSON.stringify(entry)}`);
        assert.equal(await greyed('#Label6'), ratioGreyed);
        assert.equal(await menuGreyed('#DataDisplay1'), dataGreyed, `Data Display for ${JSON.stringify(entry)}`);
        const kept = JSON.parse(await stored());
        assert.equal(Object.values(kept).length, Object.keys(entry).length + ('Version' in entry ? 0 : 1), 'only Version is added');
        assert.equal(kept.Version, '1.4.2');
    }
});

test('the option windows store their boxes; Data Display changes reach the next Reset and survive a reload', async () => {
    const { page } = browser;
    await restartWith(null);
    await page.click('#Button1');
    await page.click('#Options1');
    await page.click('#DataDisplay1');
    assert.equal(await page.textContent('#Form6 h2'), 'Flitta - Data Display Options');
    assert.equal(await page.isChecked('#Form6-CheckBox1'), true);
    await page.uncheck('#Form6-CheckBox1');
    await page.click('#Form6 button:text-is("OK")');
    assert.equal(await page.isVisible('#Form6'), false);
    // The run under way keeps its header until the next Reset.
    assert.equal((await page.textContent('#log')).split('\n')[0], 'Visit #\tFlower\tReward\tCost\tRatio');
    await page.click('#Button1');
    assert.equal((await page.textContent('#log')).split('\n')[0], 'Visit #\tFlower\tReward\tCost');
    assert.equal(await greyed('#Label6'), true);

    await page.click('#Options1');
    await page.click('#Sounds1');
    await page.uncheck('#Form5-CheckBox3');
    await page.click('#Form5 button:text-is("Cancel")');
    await page.click('#Options1');
    await page.click('#Sounds1');
    assert.equal(await page.isChecked('#Form5-CheckBox3'), true, 'Cancel stores nothing');
    await page.uncheck('#Form5-CheckBox1');
    await page.click('#Form5 button:text-is("OK")');

    assert.deepEqual(await browser.open(), [], 'no notice after a reload');
    assert.equal(await stored(), FirstStart.replace('"PlayOpeningSound":"1"', '"PlayOpeningSound":"0"').replace('"CostBenefitOption":"1"', '"CostBenefitOption":"0"'));
    assert.equal(await greyed('#Label6'), true, 'the ratio stays greyed after the reload');
    await page.click('#Options1');
    await page.click('#DataDisplay1');
    assert.equal(await page.isChecked('#Form6-CheckBox1'), false);
    assert.equal(await page.isChecked('#Form6-CheckBox2'), true);
});
