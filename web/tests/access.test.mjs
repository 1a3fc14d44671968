// SPDX-License-Identifier: GPL-3.0-or-later
// Accessibility and screens: axe-core finds nothing serious or critical in the main window
// and its windows; the field fits a Chromebook's and an iPad's screen without scrolling and
// stays a crisp 500 by 500 canvas on a high-density screen; the buttons are named by their
// captions.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fieldPixels, openBrowser, pageUrl, screenPixels } from './browser.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

async function seriousFindings(page) {
    const results = await page.evaluate(async () => {
        const run = await window.axe.run(document, { resultTypes: ['violations'] });
        return run.violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.map((n) => n.target.join(' ')) }));
    });
    return results.filter((v) => v.impact === 'serious' || v.impact === 'critical');
}

test('axe-core: no serious or critical finding in the main window, its windows and its boxes', async () => {
    const browser = await openBrowser();
    try {
        const { page } = browser;
        await browser.open(`${pageUrl}#field=2000-001T`);
        await page.addScriptTag({ content: axeSource });
        const views = [
            ['the start', async () => undefined],
            ['a run under way', async () => {
                await page.click('#Button1');
                await page.focus('#field');
                await page.keyboard.press('Home');
                await page.keyboard.press('Enter');
                await page.clock.runFor(5000);
            }],
            ['the menu', () => page.click('#Meadow1')],
            ['Help and About', async () => {
                await page.keyboard.press('Escape');
                await page.click('#Help1');
                await page.click('#Help2');
                await page.click('#Help1');
                await page.click('#About1');
            }],
            ['the option windows', async () => {
                await page.click('#Options1');
                await page.click('#Sounds1');
                await page.click('#Options1');
                await page.click('#DataDisplay1');
            }],
            ['the field code window with a refusal', async () => {
                await page.click('#Meadow1');
                await page.click('#PlayFieldCode1');
                await page.fill('#CodeEdit', 'XXXX');
                await page.keyboard.press('Enter');
            }],
            ['the run report', async () => {
                await page.click('#Meadow1');
                await page.click('#RunReport1');
                await page.waitForFunction(() => document.getElementById('ProofLabel').textContent !== 'working...', null, { timeout: 60000 });
            }],
            ['Class Results with a class and a refused code', async () => {
                await page.click('#Meadow1');
                await page.click('#ClassResults1');
                const code = await page.evaluate(async () => (await createFlittaCore()).encodeResultCode(1, [1, 2, 3]));
                await page.fill('#ClassCodes', `Ann: ${code}\nBen: ${code.slice(0, -1)}Z\n`);
                await page.click('#AddCodes');
                await page.waitForFunction(() => document.getElementById('ClassStop').disabled && /runs? read/.test(document.getElementById('ClassStatus').textContent), null, { timeout: 60000 });
                await page.click('#ClassTabRatios');
            }],
            ['the Experiment window with a ready-made experiment and its prediction', async () => {
                await page.click('#Meadow1');
                await page.click('#Experiment1');
                await page.selectOption('#ReadyBox', '5');
                await page.click('#PredictButton');
                await page.waitForSelector('#PredictTable:not([hidden])', { timeout: 300000 });
            }],
            ['the lesson plan of that experiment, with the prediction\'s figures', async () => {
                await page.click('#LessonPlanButton');
                await page.waitForSelector('#LessonPlanForm:not([hidden])');
            }],
            ['a meadow under an experiment, with its label', async () => {
                await page.click('#LessonPlanForm .window-close');
                await page.click('#PlayExperiment');
                await page.waitForSelector('#ExperimentLabel:not([hidden])');
                await page.click('#ExperimentForm .window-close');
            }],
            ['the field code for the class', async () => {
                await page.click('#Meadow1');
                await page.click('#ShowFieldCode1');
            }],
            ['a message box', async () => {
                await page.keyboard.press('Escape');
                await page.focus('#Button2');
                await page.keyboard.press('Enter');
                await page.waitForSelector('dialog[open]');
            }],
        ];
        for (const [name, arrange] of views) {
            await arrange();
            assert.deepEqual(await seriousFindings(page), [], name);
        }
    } finally {
        await browser.close();
    }
});

test('buttons and the log are found by their names; the field names its cursor flower for a screen reader', async () => {
    const browser = await openBrowser();
    try {
        const { page } = browser;
        await browser.open();
        for (const name of ['Reset', 'Exit', 'Foraging Data'])
            assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
        assert.equal(await page.getByRole('textbox', { name: 'Run log' }).textContent(), 'Click the Reset button to begin.');
        assert.equal(await page.getAttribute('#field', 'aria-label'), 'Meadow, no flowers yet: press Reset to begin');
        assert.equal(await page.getAttribute('#announcer', 'aria-live'), 'polite');
        // Enter starts a run from the start (Reset has the focus), then copies the log (Foraging Data has it).
        await page.keyboard.press('Enter');
        assert.match(await page.textContent('#FieldCodeLabel'), /^Field code: [0-9A-Z]{4}-[0-9A-Z]{4}$/);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Button3');
        // F10 reaches the menu bar; the arrows and Enter work it.
        await page.keyboard.press('F10');
        for (const key of ['ArrowRight', 'ArrowRight', 'ArrowDown'])
            await page.keyboard.press(key);
        assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Play Field Code...');
        await page.keyboard.press('Enter');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'CodeEdit');
        await page.keyboard.press('Escape');
        assert.equal(await page.isVisible('#FieldCodeForm'), false);
    } finally {
        await browser.close();
    }
});

const Screens = [
    ['a 1366 by 768 Chromebook', { width: 1366, height: 768 }, 1],
    ['a 1024 by 768 iPad', { width: 1024, height: 768 }, 2],
    ['a high-density 1366 by 768 screen', { width: 1366, height: 768 }, 2],
];
for (const [name, viewport, deviceScaleFactor] of Screens) {
    test(`on ${name} the field is whole in view, 500 by 500 canvas pixels, scaled without smoothing`, async () => {
        const browser = await openBrowser({ viewport, deviceScaleFactor, hasTouch: true });
        try {
            const { page } = browser;
            await browser.open();
            await page.click('#Button1');
            const box = await page.evaluate(() => {
                const canvas = document.getElementById('field');
                const rect = canvas.getBoundingClientRect();
                return { left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom, width: canvas.width, height: canvas.height,
                    cssWidth: rect.width, cssHeight: rect.height, rendering: getComputedStyle(canvas).imageRendering,
                    innerWidth, innerHeight, scrollX, scrollY };
            });
            assert.ok(box.left >= 0 && box.top >= 0 && box.right <= box.innerWidth && box.bottom <= box.innerHeight, JSON.stringify(box));
            assert.deepEqual([box.width, box.height, box.cssWidth, box.cssHeight], [500, 500, 500, 500]);
            assert.equal(box.rendering, 'pixelated');
            // On the screen every field pixel is a solid square of device pixels: no smoothing.
            const canvas = await fieldPixels(page);
            const screen = await screenPixels(page, 'device');
            const side = 500 * deviceScaleFactor;
            assert.equal(screen.length, side * side * 3);
            let blurred = 0;
            for (let y = 0; y < side; ++y) {
                for (let x = 0; x < side; ++x) {
                    const s = (y * side + x) * 3;
                    const c = (Math.floor(y / deviceScaleFactor) * 500 + Math.floor(x / deviceScaleFactor)) * 3;
                    if (screen[s] !== canvas[c] || screen[s + 1] !== canvas[c + 1] || screen[s + 2] !== canvas[c + 2])
                        ++blurred;
                }
            }
            assert.equal(blurred, 0, 'device pixels that are not their field pixel');
            // A tap is a press: touch alone visits a flower.
            const presses = JSON.parse(readFileSync(new URL('golden/presses-2000-001T.json', import.meta.url), 'utf8'));
            await page.evaluate(() => { location.hash = 'field=2000-001T'; });
            await page.click('#Button1');
            await page.touchscreen.tap(box.left + presses[0][0], box.top + presses[0][1]);
            await page.clock.runFor(5000);
            assert.equal((await page.textContent('#log')).split('\n')[1], '1\tDaisy\t8\t62\t0.129');
        } finally {
            await browser.close();
        }
    });
}
