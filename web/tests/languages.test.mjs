// SPDX-License-Identifier: GPL-3.0-or-later
// The page in the pupils' languages: every text the page writes reaches the catalogue (under
// a pseudo-language that brackets each text, no visible text or accessible name is left
// outside the brackets); the language is chosen from #lang=, then the Options choice, then
// the browser's languages, then English, and bad values fall back without a message; lang
// and dir are right and axe-core finds nothing serious in two languages; right to left the
// controls change sides while the meadow stays as it is.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { clipboardText, fieldPixels, openBrowser, pagePath } from './browser.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const SettingsKey = 'flitta.settings.v1';

// Every entry of every language answers "⟦English⟧": a text that did not pass through the
// catalogue shows without the brackets.
const PseudoCatalogue = `(() => {
    const entries = new Proxy({}, { get: (_, key) => (typeof key === 'string' && key.includes('\\u0004')
        ? ['\\u27e6' + key.slice(key.indexOf('\\u0004') + 1) + '\\u27e7'] : undefined) });
    const language = { plural: (n) => (n === 1 ? 0 : 1), entries };
    globalThis.FLITTA_CATALOGUE = { languages: { de: language, fr: language, ar: language } };
})();`;

/** The built page with another catalogue in place of its own, as a file:// URL. */
function pageWithCatalogue(script) {
    const html = readFileSync(pagePath, 'utf8');
    const block = /<script id="flitta-catalogue">[\s\S]*?<\/script>/;
    assert.match(html, block, 'the page carries its catalogue in a script of its own');
    const file = join(mkdtempSync(join(tmpdir(), 'flitta-languages-')), 'flitta.html');
    writeFileSync(file, html.replace(block, () => `<script id="flitta-catalogue">\n${script}\n</script>`));
    return pathToFileURL(file).href;
}
const pseudoUrl = pageWithCatalogue(PseudoCatalogue);

/** An initScript: the browser's languages, and the stored options (null: none; a text: the raw entry). */
function startState(languages, stored) {
    return `(() => {
        Object.defineProperty(Navigator.prototype, 'languages', { get: () => ${JSON.stringify(languages)} });
        Object.defineProperty(Navigator.prototype, 'language', { get: () => ${JSON.stringify(languages[0] ?? '')} });
        if (location.protocol === 'file:' && sessionStorage.getItem('flitta-test-stored') === null) {
            sessionStorage.setItem('flitta-test-stored', '1');
            localStorage.clear();
            ${stored === null ? '' : `localStorage.setItem(${JSON.stringify(SettingsKey)}, ${JSON.stringify(stored)});`}
        }
    })();`;
}

/** The stored options after a first start, with the Language choice added. */
function optionsWith(language) {
    return JSON.stringify({ Version: '1', PlayOpeningSound: '1', PlaySoundAfter15: '1', CostBenefitOption: '1', DisplaySummaryInfo: '1',
        PlayRandomSounds: '1', DataOptionsDisabled: '0', Language: language });
}

// Texts that are data (codes, links, numbers, the languages' own names): the core's words
// reach the page through the same catalogue and are checked like the page's own.
const CoreOrData = ['#ResultCode', '#ClassCodes', '#ExperimentCode', '#ProjectorCode', '#ProjectorLink', '#LanguageBox', '#ProjectorAddress',
    '#Panel2 #Label2', '#Panel2 #Label4', '#Panel2 #Label6'];

/** Every visible text and accessible name of the page not bracketed, with where it is. */
async function unbracketed(page) {
    const found = await page.evaluate((exempt) => {
        const skip = (e) => exempt.some((selector) => e.closest(selector) !== null) || e.closest('[hidden], script, style, noscript') !== null;
        const shown = (e) => e.closest('.visually-hidden') !== null || e.getClientRects().length > 0;
        const where = (e) => `${e.tagName.toLowerCase()}${e.id ? `#${e.id}` : ''}${e.className && typeof e.className === 'string' ? `.${e.className.split(' ')[0]}` : ''}`;
        const texts = [['title', document.title]];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
            const parent = node.parentElement;
            if (parent !== null && !skip(parent) && shown(parent) && node.textContent.trim() !== '')
                texts.push([where(parent), node.textContent]);
        }
        // A closed select shows its chosen option only, and every option once opened.
        for (const select of document.querySelectorAll('select')) {
            if (!skip(select) && shown(select))
                for (const option of select.options)
                    texts.push([`${where(select)} option`, option.textContent]);
        }
        for (const e of document.querySelectorAll('[aria-label], [aria-description], [title], [placeholder], img[alt], textarea')) {
            if (skip(e))
                continue;
            for (const name of ['aria-label', 'aria-description', 'title', 'placeholder', 'alt'])
                if (e.getAttribute(name))
                    texts.push([`${where(e)}@${name}`, e.getAttribute(name)]);
            if (e.tagName === 'TEXTAREA' && e.value !== '')
                texts.push([`${where(e)}.value`, e.value]);
        }
        return texts;
    }, CoreOrData);
    // Left outside the brackets: words, not the program's name, its version, numbers or marks.
    // A core text may hold translated pieces of its own: brackets nest, innermost first.
    const outside = (text) => {
        for (let inner = text.replace(/\u27e6[^\u27e6\u27e7]*\u27e7/gu, ''); inner !== text; inner = text.replace(/\u27e6[^\u27e6\u27e7]*\u27e7/gu, ''))
            text = inner;
        return text;
    };
    return found.filter(([, text]) => /\p{L}{2,}/u.test(outside(text).replace(/Flitta( v[0-9.]+)?/g, '')));
}

test('under a pseudo-language every window shows only texts from the catalogue', async () => {
    const browser = await openBrowser({ initScript: startState(['de-DE'], null) });
    try {
        const { page } = browser;
        const boxes = await browser.open(`${pseudoUrl}#field=2000-001T`);
        assert.deepEqual(boxes, [['\u27e6Info Box\u27e7', '\u27e6Setting Basic Configuration\u27e7']], 'the first-start notice is in the chosen language');
        const left = [];
        let laidOut = false;
        const look = async (view) => {
            for (const [where, text] of await unbracketed(page)) {
                // Once a meadow is laid out, the field is named by the core's description of a flower.
                if (!(laidOut && where === 'canvas#field@aria-label'))
                    left.push(`${view}: ${where}: ${JSON.stringify(text)}`);
            }
        };
        await look('the start');
        for (const menu of ['#Item1', '#Options1', '#Meadow1', '#Help1']) {
            await page.click(menu);
            await look(`the menu ${menu}`);
            await page.keyboard.press('Escape');
        }
        await page.click('#Button1');
        laidOut = true;
        await page.focus('#field');
        await page.keyboard.press('Home');
        await page.keyboard.press('Enter');
        await page.clock.runFor(5000);
        await look('a run under way');
        const windows = [
            ['#Help1', '#Help2'], ['#Help1', '#About1'], ['#Options1', '#Sounds1'], ['#Options1', '#DataDisplay1'],
            ['#Options1', '#Language1'], ['#Meadow1', '#PlayFieldCode1'], ['#Meadow1', '#Experiment1'],
            ['#Meadow1', '#ClassResults1'], ['#Meadow1', '#RunReport1'],
        ];
        for (const [menu, item] of windows) {
            await page.click(menu);
            await page.click(item);
        }
        await page.clock.runFor(2000);
        await look('the windows');
        // Each ready-made experiment brings its name, question, theory, conditions and settings from the core.
        for (const value of await page.$$eval('#ReadyBox option', (options) => options.map((o) => o.value))) {
            await page.selectOption('#ReadyBox', value);
            await look(`the ready-made experiment ${value}`);
        }
        // A pasted result code brings the rule foragers' rows and marks: their names come from the core.
        const code = await page.evaluate(async () => {
            const core = await createFlittaCore();
            return core.encodeResultCode(1, [...core.ruleForager(1, 'greedy', 15).flowers]);
        });
        await page.locator('#ClassCodes').evaluate((box, pasted) => {
            box.value = pasted;
        }, `${code}\r\n`);
        // The report's window lies over Class Results here.
        await page.evaluate(() => document.getElementById('AddCodes').click());
        await page.waitForFunction(() => document.getElementById('ClassStop').disabled && document.querySelector('#ClassTable .forager-row') !== null);
        await look('Class Results with a result code');
        for (const tab of ['#ClassTabRatios', '#ClassTabCost', '#ClassTabSpecies', '#ClassTabStays', '#ClassTabCompare']) {
            if (!await page.isVisible(tab))
                continue;
            await page.click(tab);
            await look(`Class Results ${tab}`);
        }
        await page.click('#Meadow1');
        await page.click('#ShowFieldCode1');
        await look('the projector');
        await page.click('#ProjectorClose');
        // Exit under the windows still open.
        await page.evaluate(() => document.getElementById('Button2').click());
        await page.waitForSelector('dialog[open]');
        await look('the exit notice');
        assert.deepEqual(left, [], `texts that passed by the catalogue:\n${left.join('\n')}`);
    } finally {
        await browser.close();
    }
});

test('the language comes from #lang=, then the Options choice, then the browser, then English; bad values fall back quietly', async () => {
    // [link's #part, stored options (null: none), browser's languages, lang, dir]
    const cases = [
        ['#lang=fr&field=2000-001T', null, ['de-DE'], 'fr', 'ltr'],
        ['#field=2000-001T&lang=ar', optionsWith('de'), ['fr'], 'ar', 'rtl'],
        ['#lang=xx-nowhere', optionsWith('ar'), ['de'], 'ar', 'rtl'],
        ['#lang=', optionsWith('de'), ['fr-FR'], 'de', 'ltr'],
        ['', optionsWith('\u0000%%damaged'), ['fr-CA', 'de'], 'fr', 'ltr'],
        ['', '{not the options', ['nl-NL', 'ar-EG'], 'ar', 'rtl'],
        ['#lang=%E0%A4%A', null, ['nl', 'pt-BR'], 'en', 'ltr'],
        ['', null, [], 'en', 'ltr'],
    ];
    for (const [hash, stored, languages, lang, dir] of cases) {
        const browser = await openBrowser({ initScript: startState(languages, stored) });
        try {
            const boxes = await browser.open(`${pseudoUrl}${hash}`);
            const what = `${hash} ${stored} ${languages}`;
            assert.ok(boxes.every(([, text]) => /Setting Basic Configuration/.test(text)), `${what}: no message but the first-start notice: ${boxes}`);
            const seen = await browser.page.evaluate(() => [document.documentElement.lang, document.documentElement.dir,
                document.getElementById('Button1').textContent]);
            assert.deepEqual(seen, [lang, dir, lang === 'en' ? 'Reset' : '\u27e6Reset\u27e7'], what);
        } finally {
            await browser.close();
        }
    }
});

test('the Options choice is kept, used at the next start, and carried by the projector\'s link', async () => {
    const browser = await openBrowser({ initScript: startState(['en-US'], null) });
    try {
        const { page } = browser;
        await browser.open(pseudoUrl);
        const chosen = async (code, button) => {
            await page.click('#Options1');
            await page.click('#Language1');
            await page.selectOption('#LanguageBox', code);
            await page.locator('#LanguageForm button', { hasText: button }).click();
        };
        await chosen('ar', 'Cancel');
        assert.equal(JSON.parse(await page.evaluate((key) => localStorage.getItem(key), SettingsKey)).Language, undefined, 'Cancel keeps nothing');
        const before = await page.evaluate((key) => localStorage.getItem(key), SettingsKey);
        await chosen('fr', 'OK');
        const after = await page.evaluate((key) => localStorage.getItem(key), SettingsKey);
        assert.equal(after, `${before.slice(0, -1)},"Language":"fr"}`, 'the choice is added after the options, which stay as they were');
        assert.equal(await page.evaluate(() => document.documentElement.lang), 'en', 'a run in progress keeps its language');

        await page.reload();
        await page.waitForFunction(() => document.body.dataset.ready === 'true');
        assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.getElementById('Button1').textContent]), ['fr', '\u27e6Reset\u27e7']);
        await page.click('#Button1');
        await page.click('#Meadow1');
        await page.click('#ShowFieldCode1');
        await page.fill('#ProjectorAddress', 'https://school.example/flitta.html');
        await page.click('#ProjectorSaveAddress');
        assert.match(await page.locator('#ProjectorLink').textContent(), /^https:\/\/school\.example\/flitta\.html#lang=fr&field=[0-9A-Z-]+$/);
    } finally {
        await browser.close();
    }
});

test('axe-core finds nothing serious in French and Arabic, with lang and dir right', async () => {
    for (const [lang, dir] of [['fr', 'ltr'], ['ar', 'rtl']]) {
        const browser = await openBrowser({ initScript: startState(['en'], null) });
        try {
            const { page } = browser;
            await browser.open(`${pseudoUrl}#lang=${lang}&field=2000-001T`);
            await page.click('#Button1');
            await page.click('#Help1');
            await page.click('#Help2');
            await page.click('#Options1');
            await page.click('#Language1');
            await page.addScriptTag({ content: axeSource });
            const findings = await page.evaluate(async () => {
                const run = await window.axe.run(document, { resultTypes: ['violations'] });
                return run.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
            });
            assert.deepEqual(findings, [], lang);
            assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]), [lang, dir]);
        } finally {
            await browser.close();
        }
    }
});

test('right to left the controls change sides, and the meadow, its coordinates and the clipboard stay as they are', async () => {
    const run = async (lang) => {
        const browser = await openBrowser({ initScript: startState(['en'], null) });
        try {
            const { page } = browser;
            await browser.open(`${pseudoUrl}#lang=${lang}&field=2000-001T`);
            await page.click('#Button1');
            await page.clock.runFor(1000);
            const box = await page.locator('#field').boundingBox();
            const sides = await page.evaluate(() => Object.fromEntries(['Button1', 'log', 'Panel1', 'Item1', 'Help1'].map((id) => {
                const r = document.getElementById(id).getBoundingClientRect();
                return [id, Math.round(r.left + r.width / 2)];
            })));
            const pixels = await fieldPixels(page);
            const code = await page.evaluate(() => document.getElementById('FieldCodeLabel').textContent);
            // A press on the flower nearest the bee, then Foraging Data.
            await page.focus('#field');
            await page.keyboard.press('Home');
            await page.keyboard.press('Enter');
            await page.clock.runFor(20000);
            await page.click('#Button3');
            const copied = await clipboardText(page);
            if (lang === 'ar')
                await page.screenshot({ path: join(tmpdir(), 'flitta-arabic.png') });
            return { sides, pixels, code, box, copied };
        } finally {
            await browser.close();
        }
    };
    const ltr = await run('fr');
    const rtl = await run('ar');
    assert.ok(ltr.sides.Button1 < ltr.sides.Panel1 && rtl.sides.Button1 > rtl.sides.Panel1, 'Reset is beside the meadow on the other side');
    assert.ok(ltr.sides.log < ltr.sides.Panel1 && rtl.sides.log > rtl.sides.Panel1, 'the log is beside the meadow on the other side');
    assert.ok(ltr.sides.Item1 < ltr.sides.Help1 && rtl.sides.Item1 > rtl.sides.Help1, 'the menus run from the right');
    assert.equal(rtl.code, ltr.code);
    assert.ok(rtl.pixels.equals(ltr.pixels), 'the meadow is drawn the same, not mirrored');
    assert.equal(rtl.box.width, 500);
    assert.equal(ltr.copied.split('\r\n').filter((line) => /^1\t/.test(line)).length, 1, 'a visit was booked and copied');
    assert.equal(rtl.copied, ltr.copied, 'the same press books the same visit, copied in the same column order');
});
