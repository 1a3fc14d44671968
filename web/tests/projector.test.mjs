// SPDX-License-Identifier: GPL-3.0-or-later
// Show Field Code to the Class: the code large enough for the back of a classroom, and a QR
// code that an independent reader (Debian's zbarimg) reads as the link to this meadow, or as
// the bare code when the page knows no address.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openBrowser, pagePath, pageUrl } from './browser.mjs';

const Code = '2000-001T';

function zbarAvailable() {
    try {
        execFileSync('zbarimg', ['--version'], { stdio: 'ignore' });
        return true;
    } catch {
        return false;
    }
}

/** What zbarimg reads from a screenshot of the page's QR code. */
async function decodedQr(page, folder) {
    const file = join(folder, 'qr.png');
    writeFileSync(file, await page.locator('.projector-qr').screenshot());
    return execFileSync('zbarimg', ['--quiet', '--raw', file], { encoding: 'utf8' }).trim();
}

async function showCode(browser, url) {
    const { page } = browser;
    await browser.open(`${url}#field=${Code}`);
    await page.click('#Button1');
    await page.click('#Meadow1');
    await page.click('#ShowFieldCode1');
    await page.waitForSelector('#ProjectorForm:not([hidden])');
    return page;
}

test('the QR code holds the link to the meadow, or the bare code without an address', { skip: !zbarAvailable() && 'no zbarimg (zbar-tools)' }, async () => {
    const server = createServer((request, response) => {
        response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
        response.end(readFileSync(pagePath));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const served = `http://127.0.0.1:${server.address().port}/class/flitta.html`;
    const folder = mkdtempSync(join(tmpdir(), 'flitta-qr-'));
    const browser = await openBrowser();
    try {
        const cases = [
            { what: 'from a file, no address given', url: pageUrl, qr: Code, hint: true },
            { what: 'from a file, the published address given', url: pageUrl, address: 'https://school.example/7b/flitta.html',
                qr: `https://school.example/7b/flitta.html#field=${Code}` },
            { what: 'the setting is kept', url: pageUrl, qr: `https://school.example/7b/flitta.html#field=${Code}` },
            { what: 'a damaged settings entry: no address', url: pageUrl, damage: true, qr: Code, hint: true },
            { what: 'served over http, the address cleared: the page\'s own', url: served, address: '', qr: `${served}#field=${Code}` },
        ];
        for (const c of cases) {
            if (c.damage)
                await browser.page.evaluate(() => localStorage.setItem('flitta.settings.v1', '{"ClassPageAddress": "https://sch'));
            const page = await showCode(browser, c.url);
            if (c.address !== undefined) {
                await page.fill('#ProjectorAddress', c.address);
                await page.click('#ProjectorSaveAddress');
            }
            assert.equal(await decodedQr(page, folder), c.qr, c.what);
            const link = await page.locator('#ProjectorLink').textContent();
            if (c.hint)
                assert.match(link, /^The QR code holds the field code only\. To make it a link/, c.what);
            else
                assert.equal(link, c.qr, c.what);
        }
        assert.deepEqual(browser.errors, []);
    } finally {
        await browser.close();
        server.close();
        rmSync(folder, { recursive: true, force: true });
    }
});

test('the field code fills at least an eighth of the view\'s height, each zero the face\'s own with nothing drawn over it, over the meadow', async () => {
    for (const viewport of [{ width: 1366, height: 768 }, { width: 1920, height: 1080 }]) {
        const browser = await openBrowser({ viewport });
        try {
            const page = await showCode(browser, pageUrl);
            const shown = await page.evaluate(() => {
                const code = document.getElementById('ProjectorCode');
                const letters = code.querySelector('.projector-letters');
                const view = document.getElementById('ProjectorForm').getBoundingClientRect();
                return {
                    spoken: code.querySelector('.visually-hidden').textContent,
                    text: code.querySelector('.projector-letters').textContent,
                    fontSize: parseFloat(getComputedStyle(code).fontSize),
                    inside: letters.getBoundingClientRect().right <= view.right,
                    // Anything drawn over the letters: elements among them, or content before or after.
                    overlays: letters.children.length
                        + ['::before', '::after'].filter((part) => getComputedStyle(letters, part).content !== 'none').length,
                    face: getComputedStyle(code).fontFamily.split(',')[0].replace(/"/g, '').trim(),
                    height: window.innerHeight,
                    meadow: document.querySelector('.projector-meadow')?.getAttribute('aria-label'),
                };
            });
            assert.equal(shown.text, Code);
            assert.equal(shown.spoken, 'Field code 2 0 0 0 - 0 0 1 T');
            assert.ok(shown.fontSize >= shown.height / 8, `${shown.fontSize}px in a view ${shown.height}px high`);
            assert.ok(shown.inside, 'the code fits the width');
            assert.equal(shown.overlays, 0);
            // The first face is one whose zero carries a single dot (the desktop's projector face too).
            assert.equal(shown.face, 'DejaVu Sans Mono');
            assert.equal(shown.meadow, `The meadow of field ${Code}`);
            await page.keyboard.press('Escape');
            assert.equal(await page.locator('#ProjectorForm').isHidden(), true);
        } finally {
            await browser.close();
        }
    }
});
