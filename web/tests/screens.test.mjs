// SPDX-License-Identifier: GPL-3.0-or-later
// The page on the screens schools have: a whole run by taps on tablets and Chromebooks, the
// report's charts readable and its table and code in view, every window inside the view,
// and a code handed in with the pupil's name. Larger screens keep the desktop's positions.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { clipboardText, firstDifference, flyUntilLogLines, goldenDir, goldenPicture, openBrowser, pageUrl, screenPixels } from './browser.mjs';

const Code = '2000-001T';
const presses = JSON.parse(readFileSync(join(goldenDir, `presses-${Code}.json`), 'utf8'));
const goldenLog = readFileSync(join(goldenDir, `log-${Code}.txt`), 'latin1');
// Screenshots for a person to look at, when FLITTA_SHOTS names a folder.
const shots = process.env.FLITTA_SHOTS ?? null;

async function shot(page, name) {
    if (shots === null)
        return;
    mkdirSync(shots, { recursive: true });
    writeFileSync(join(shots, `${name}.png`), await page.screenshot());
}

/** Where an element is in the view, or null when it is not shown. */
function boxOf(page, selector) {
    return page.evaluate((s) => {
        const element = document.querySelector(s);
        if (element === null || element.getClientRects().length === 0)
            return null;
        const r = element.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    }, selector);
}

function assertInView(box, view, what) {
    assert.ok(box !== null, `${what} is shown`);
    assert.ok(box.left >= -0.5 && box.top >= -0.5 && box.right <= view.width + 0.5 && box.bottom <= view.height + 0.5,
        `${what} ${JSON.stringify(box)} inside the view ${JSON.stringify(view)}`);
}

/** The element is what a tap at its middle reaches: nothing covers it. */
async function assertUncovered(page, selector) {
    const hit = await page.evaluate((s) => {
        const element = document.querySelector(s);
        const r = element.getBoundingClientRect();
        const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
        return top !== null && element.contains(top) ? null : top?.id || top?.className || String(top);
    }, selector);
    assert.equal(hit, null, `${selector} is covered by ${hit}`);
}

async function tapRun(page) {
    const field = await boxOf(page, '#field');
    for (const [n, [x, y]] of presses.entries()) {
        await page.touchscreen.tap(field.left + x, field.top + y);
        await flyUntilLogLines(page, 2 + n + (n === 14 ? 5 : 0));
    }
}

// name, CSS view, device pixels per CSS pixel; whether the report's table and code must be
// in view as it opens, without scrolling.
const Screens = [
    ['iPad upright', { width: 810, height: 1080 }, 2, true],
    ['iPad across', { width: 1080, height: 810 }, 2, true],
    ['older iPad upright', { width: 768, height: 1024 }, 2, false],
    ['Chromebook 1366 by 768', { width: 1366, height: 768 }, 1, true],
    ['Chromebook 1280 by 720 at 125 %', { width: 1024, height: 576 }, 1.25, false],
];

for (const [name, view, deviceScaleFactor, reportFits] of Screens) {
    test(`${name}: a run by taps, the field whole, the report's charts at least 300 px wide and the code handed in with a name`, async () => {
        const browser = await openBrowser({ viewport: view, deviceScaleFactor, hasTouch: true, isMobile: view.width < 1100 });
        try {
            const { page } = browser;
            await browser.open(`${pageUrl}#field=${Code}`);
            const tag = name.replace(/\W+/g, '-');
            await page.locator('#Button1').tap();
            assertInView(await boxOf(page, '#field'), view, 'the field');
            const field = await boxOf(page, '#field');
            assert.deepEqual([field.width, field.height], [500, 500]);
            await tapRun(page);
            await shot(page, `${tag}-report`);

            // The report opened by itself at the end of the run, wholly inside the view.
            assertInView(await boxOf(page, '#ReportForm'), view, 'the report');
            assertInView(await boxOf(page, '#ReportForm .window-close'), view, "the report's close button");
            const charts = await page.$$eval('#ReportForm .report-chart svg', (svgs) => svgs.map((s) => s.getBoundingClientRect().width));
            assert.equal(charts.length, 2);
            for (const width of charts)
                assert.ok(width >= 300, `a chart ${width} px wide`);
            const map = await boxOf(page, '#ReportForm .report-map canvas');
            assert.ok(map.width >= 240 && Math.abs(map.width - map.height) < 1, `the map ${JSON.stringify(map)}`);
            await assertUncovered(page, '#ReportForm .window-close');
            if (reportFits) {
                assertInView(await boxOf(page, '#ReportTable'), view, "the report's table");
                assertInView(await boxOf(page, '#CopyResultCode'), view, 'Copy Code');
                await assertUncovered(page, '#CopyResultCode');
            }

            // Foraging Data says that it copied the log, on the screen and to screen readers.
            await page.locator('#ReportForm .window-close').tap();
            await page.locator('#Button3').tap();
            assert.equal(await clipboardText(page), goldenLog);
            assert.equal(await page.textContent('#CopyNote'), 'Foraging Data copied (21 lines)');
            assert.equal(await page.getAttribute('#CopyNote', 'role'), 'status');
            assertInView(await boxOf(page, '#CopyNote'), view, "Foraging Data's note");
            await assertUncovered(page, '#CopyNote');
            await shot(page, `${tag}-copied`);
            await page.clock.runFor(5000);
            assert.equal(await page.isVisible('#CopyNote'), false, 'the note goes after a few seconds');

            // Save Run asks for the name; from then on Copy Code hands in "Name: CODE".
            await page.locator('#Item1').tap();
            await page.locator('#SaveRun1').tap();
            const box = page.locator('dialog[open]');
            await box.locator('input').fill('Ann');
            await Promise.all([page.waitForEvent('download'), box.locator('button:text-is("OK")').tap()]);
            await page.locator('#Meadow1').tap();
            await page.locator('#RunReport1').tap();
            const code = await page.inputValue('#ResultCode');
            assert.match(code, /^\S+$/);
            await page.locator('#CopyResultCode').tap();
            assert.equal(await clipboardText(page), `Ann: ${code}`);
            assert.equal(await page.textContent('#CopyCodeNote'), 'Copy Code copies "Ann: " before the code, so Class Results shows your name.');
            if (reportFits)
                assertInView(await boxOf(page, '#CopyCodeNote'), view, "Copy Code's note");
            if (name === 'iPad upright') {
                // Class Results reads the name into its Player column.
                await page.locator('#Meadow1').tap();
                await page.locator('#ClassResults1').tap();
                await page.fill('#ClassCodes', await clipboardText(page));
                await page.locator('#AddCodes').tap();
                await page.waitForFunction(() => /^1 run read/.test(document.getElementById('ClassStatus').textContent), null, { timeout: 60000 });
                assert.deepEqual(await page.$$eval('#ClassTable tbody tr:not(.forager-row) td:first-child', (cells) => cells.map((c) => c.textContent)), ['Ann']);
                await page.locator('#ClassResultsForm .window-close').tap();
            }

            // Every window the menus open stays inside the view, its close button in reach.
            for (const [menu, item, window] of [['Meadow1', 'Experiment1', 'ExperimentForm'], ['Meadow1', 'ClassResults1', 'ClassResultsForm'],
                ['Help1', 'Help2', 'Form3'], ['Help1', 'About1', 'Form2']]) {
                await page.locator(`#${menu}`).tap();
                await page.locator(`#${item}`).tap();
                assertInView(await boxOf(page, `#${window}`), view, window);
                assertInView(await boxOf(page, `#${window} .window-close`), view, `${window}'s close button`);
                await assertUncovered(page, `#${window} .window-close`);
                await shot(page, `${tag}-${window}`);
                await page.locator(`#${window} .window-close`).tap();
            }
            const scroll = await page.evaluate(() => ({ width: document.documentElement.scrollWidth, innerWidth }));
            assert.ok(scroll.width <= scroll.innerWidth, `the page does not scroll sideways: ${JSON.stringify(scroll)}`);
            assert.deepEqual(browser.errors, []);
        } finally {
            await browser.close();
        }
    });
}

// The main window's parts where the desktop has them, in pixels of its client area.
const Parts = [
    ['Button3', 24, 16, 265, 33], ['log', 24, 56, 265, 361], ['Panel2', 24, 424, 265, 57],
    ['Button1', 72, 496, 75, 25], ['Button2', 168, 496, 75, 25], ['Panel1', 312, 16, 505, 505], ['field', 313, 17, 500, 500],
];

for (const view of [{ width: 1280, height: 1024 }, { width: 1920, height: 1080 }]) {
    test(`at ${view.width} by ${view.height} the main window's parts keep their places and the field its pixels`, async () => {
        const browser = await openBrowser({ viewport: view });
        try {
            const { page } = browser;
            await browser.open(`${pageUrl}#field=${Code}`);
            await page.click('#Button1');
            const form = await boxOf(page, '#Form1');
            assert.deepEqual([form.width, form.height], [840, 548]);
            for (const [id, left, top, width, height] of Parts) {
                const box = await boxOf(page, `#${id}`);
                assert.deepEqual([box.left - form.left, box.top - form.top, box.width, box.height], [left, top, width, height], id);
            }
            const golden = goldenPicture(`field-${Code}.ppm.gz`);
            assert.equal(firstDifference(await screenPixels(page), golden.rgb, golden.width), null);
        } finally {
            await browser.close();
        }
    });
}

test('an iPad turned round brings the windows shown back into the view', async () => {
    const across = { width: 1080, height: 810 };
    const upright = { width: 810, height: 1080 };
    const browser = await openBrowser({ viewport: across, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    try {
        const { page } = browser;
        await browser.open();
        await page.locator('#Help1').tap();
        await page.locator('#Help2').tap();
        // Dragged to the right edge by its caption first, as a pupil might.
        const caption = await boxOf(page, '#Form3 .window-caption h2');
        await page.mouse.move(caption.left + 5, caption.top + 5);
        await page.mouse.down();
        await page.mouse.move(caption.left + 5 + across.width, caption.top + 5, { steps: 4 });
        await page.mouse.up();
        for (const view of [upright, across, upright]) {
            await page.setViewportSize(view);
            await page.waitForFunction(([w, h]) => document.documentElement.clientWidth === w && document.documentElement.clientHeight === h, [view.width, view.height]);
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
            assertInView(await boxOf(page, '#Form3'), view, 'the Help window');
            await assertUncovered(page, '#Form3 .window-close');
        }
    } finally {
        await browser.close();
    }
});
