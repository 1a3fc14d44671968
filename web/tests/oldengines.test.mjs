// SPDX-License-Identifier: GPL-3.0-or-later
// Older engines (Safari 13 on iPadOS 13 is the oldest the page is built for): every script
// of the page reads in that engine's syntax, the page plays where the DOM lacks modal
// dialogs, DecompressionStream and replaceChildren, and an engine too old says so in plain
// words instead of stopping at "Flitta is starting...".
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { parse } from 'acorn';
import { fieldPixels, firstDifference, flyUntilLogLines, goldenDir, goldenPicture, openBrowser, pagePath, pageUrl } from './browser.mjs';

const html = readFileSync(pagePath, 'utf8');
const scripts = [...html.matchAll(/<script(?: id="([^"]*)")?(?: type="([^"]*)")?>\n([\s\S]*?)\n<\/script>/g)]
    .map(([, id, type, text]) => ({ id: id ?? 'page', type: type ?? 'text/javascript', text }));
const TooOld = 'This browser cannot run Flitta.';

test('every script of the page, the core\'s loader and the Workers included, reads as ES2019, Safari 13\'s syntax', () => {
    const code = scripts.filter((s) => s.type !== 'application/json');
    assert.deepEqual(code.map((s) => s.id), ['page', 'flitta-catalogue', 'flittacore', 'solverworker', 'classworker', 'predictworker', 'page']);
    // The first script runs in any engine at all: ES5.
    assert.doesNotThrow(() => parse(code[0].text, { ecmaVersion: 5 }), 'the engine check reads as ES5');
    for (const { id, text } of code.slice(1))
        assert.doesNotThrow(() => parse(text, { ecmaVersion: 2019 }), `${id} reads as ES2019`);
});

// Removed before the page's scripts run, as on iPadOS 13 to 15.3.
const WithoutNewerDom = `delete HTMLDialogElement.prototype.showModal;
delete window.DecompressionStream;
delete Element.prototype.replaceChildren;`;

test('without modal dialogs, DecompressionStream and replaceChildren the boxes still work and a run plays to the desktop field', async () => {
    const browser = await openBrowser({ initScript: WithoutNewerDom });
    try {
        const { page } = browser;
        // The first-start notice, in the fallback box; Escape does not leave it open.
        const boxes = await browser.open(`${pageUrl}#field=2000-001T`);
        assert.deepEqual(boxes, [['Info Box', 'Setting Basic Configuration']]);
        assert.equal(await page.locator('.modal-backdrop').count(), 0, 'the backdrop goes with the box');
        await page.click('#Button1');
        assert.equal(firstDifference(await fieldPixels(page), goldenPicture('field-2000-001T.ppm.gz').rgb, 500), null);
        const presses = JSON.parse(readFileSync(join(goldenDir, 'presses-2000-001T.json'), 'utf8'));
        await page.locator('#field').click({ position: { x: presses[0][0], y: presses[0][1] } });
        await flyUntilLogLines(page, 2);
        assert.equal((await page.textContent('#log')).split('\n')[1], '1\tDaisy\t8\t62\t0.129');

        // A box over a backdrop that keeps the focus: Tab goes round its two buttons, Escape cancels.
        await page.click('#Item1');
        await page.click('#SaveRun1');
        const box = page.locator('dialog[open]');
        assert.equal(await box.getAttribute('aria-modal'), 'true');
        assert.equal(await page.locator('.modal-backdrop').count(), 1);
        assert.equal(await page.evaluate(() => document.activeElement.id.startsWith('ask-input')), true);
        for (const expected of ['OK', 'Cancel', ''])
            await page.keyboard.press('Tab').then(async () => assert.equal(await page.evaluate(() => document.activeElement.textContent), expected));
        await page.keyboard.press('Escape');
        assert.equal(await box.count(), 0);
        assert.equal(await page.locator('.modal-backdrop').count(), 0);
        assert.deepEqual(browser.errors, []);
    } finally {
        await browser.close();
    }
});

for (const [what, initScript, change] of [
    ['without WebAssembly (or with it switched off, as Lockdown Mode does)', 'delete window.WebAssembly;', null],
    ['that cannot read the core\'s loader', null, (text) => text.replace('<script id="flittacore">\n', '<script id="flittacore">\n(() => { class { };\n')],
    ['that cannot read the page\'s own script', null, (text) => {
        const last = text.lastIndexOf('<script>\n') + '<script>\n'.length;
        return `${text.slice(0, last)}let let = 1;\n${text.slice(last)}`;
    }],
]) {
    test(`an engine ${what} shows the plain message, and nothing else starts`, async () => {
        const browser = await openBrowser(initScript === null ? {} : { initScript });
        const folder = mkdtempSync(join(tmpdir(), 'flitta-old-'));
        try {
            const { page } = browser;
            let url = pageUrl;
            if (change !== null) {
                const changed = change(html);
                assert.notEqual(changed, html);
                writeFileSync(join(folder, 'flitta.html'), changed);
                url = pathToFileURL(join(folder, 'flitta.html')).href;
            }
            await page.goto('about:blank');
            // Allowed by the browser helper's network guard only for its own opened URL.
            await browser.context.unrouteAll();
            await page.goto(url);
            await page.waitForFunction(() => document.documentElement.dataset.flittaTooOld === '1', null, { timeout: 10000 });
            await page.clock.runFor(2000);
            assert.equal(await page.isVisible('#too-old'), true);
            assert.match(await page.textContent('#too-old'), new RegExp(`^\\s*${TooOld}\\s+Flitta needs Safari 13 \\(iPadOS 13\\) or newer`));
            assert.equal(await page.locator('#loading').count(), 0, '"Flitta is starting..." is gone');
            assert.equal(await page.locator('#Form1, dialog').count(), 0, 'no game and no box');
        } finally {
            await browser.close();
            rmSync(folder, { recursive: true, force: true });
        }
    });
}

test('the texts before the game runs come in the language of the link, the stored choice or the browser', async () => {
    // English as the page is built: byte for byte, the noscript line first.
    assert.match(html, /<p id="loading" role="status">Flitta is starting\.\.\.<\/p>\n<noscript><p>Flitta needs JavaScript switched on\.<\/p>/);
    const block = /<script id="flitta-first-texts" type="application\/json">\n[\s\S]*?\n<\/script>/;
    assert.match(html, block);
    const own = (code) => [`${code}: starting`, `${code}: cannot`, `${code}: needs`];
    const fixture = { de: own('de'), ar: own('ar'), pt_BR: own('pt_BR'), zh_CN: [null, own('zh_CN')[1], null] };
    const changed = html.replace(block, () => `<script id="flitta-first-texts" type="application/json">\n${JSON.stringify(fixture)}\n</script>`);
    const folder = mkdtempSync(join(tmpdir(), 'flitta-first-'));
    const url = pathToFileURL(join(folder, 'flitta.html')).href;
    writeFileSync(join(folder, 'flitta.html'), changed);
    const cases = [
        // hash, stored options, browser's languages, the language of the texts
        ['#lang=de', null, ['fr-FR'], 'de'],
        ['#lang=xx&field=2000-001T', JSON.stringify({ Version: '1', language: 'ar-EG' }), ['de'], 'ar'],
        ['', '{damaged', ['nl-NL', 'pt'], 'pt_BR'],
        ['', null, ['zh-TW', 'zh-Hans-CN'], 'zh_CN'], // traditional script is not shipped; a missing text stays English
        ['', null, ['en-GB', 'de'], 'en'],
        ['#lang=%E0%A4%A', null, ['sv'], 'en'],
    ];
    try {
        for (const [hash, stored, languages, code] of cases) {
            // What the loading line said when the too-old message took its place.
            const browser = await openBrowser({ initScript: `delete window.WebAssembly;
                new MutationObserver((records) => records.forEach((record) => record.removedNodes.forEach((node) => {
                    if (node.id === 'loading')
                        window.seenLoading = node.textContent;
                }))).observe(document, { childList: true, subtree: true });
                Object.defineProperty(Navigator.prototype, 'languages', { get: () => ${JSON.stringify(languages)} });
                localStorage.clear();
                ${stored === null ? '' : `localStorage.setItem('flitta.settings.v1', ${JSON.stringify(stored)});`}` });
            try {
                const { page } = browser;
                await page.goto('about:blank');
                await browser.context.unrouteAll();
                await page.goto(url + hash);
                await page.waitForFunction(() => document.documentElement.dataset.flittaTooOld === '1', null, { timeout: 10000 });
                const [loading, title, text] = await page.evaluate(() => [window.seenLoading,
                    document.querySelector('#too-old strong').textContent, document.querySelectorAll('#too-old p')[1].textContent]);
                const expected = code === 'en' ? ['Flitta is starting...', TooOld, null] : fixture[code];
                const what = `${hash} ${stored} ${languages}`;
                assert.equal(loading, expected[0] ?? 'Flitta is starting...', what);
                assert.equal(title, expected[1], what);
                if (expected[2] === null)
                    assert.match(text, /^Flitta needs Safari 13 \(iPadOS 13\) or newer/, what);
                else
                    assert.equal(text, expected[2], what);
            } finally {
                await browser.close();
            }
        }
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
});
