// SPDX-License-Identifier: GPL-3.0-or-later
// The game in the page plays exactly as the desktop does: the same field picture for a
// code, the same flights, the same log on the clipboard, by pointer and by keys.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { clipboardText, fieldPixels, screenPixels, firstDifference, goldenDir, goldenPicture, openBrowser, pageUrl, flyUntilLogLines } from './browser.mjs';

const Code = '2000-001T';
let browser;

before(async () => {
    browser = await openBrowser();
    await browser.open(`${pageUrl}#field=${Code}`);
});

after(async () => {
    await browser?.close();
});

function assertSamePicture(actual, goldenName) {
    const golden = goldenPicture(goldenName);
    assert.equal(actual.length, golden.rgb.length, 'picture size');
    const difference = firstDifference(actual, golden.rgb, golden.width);
    assert.equal(difference, null, `first differing pixel: ${JSON.stringify(difference)}`);
}

test('a linked code is laid out at the first Reset, pixel for pixel the desktop field, and its code shown', async () => {
    const { page } = browser;
    await page.click('#Button1');
    assert.equal(await page.textContent('#FieldCodeLabel'), `Field code: ${Code}`);
    // After a Reset the focus is on Foraging Data, so no keyboard cursor covers the field.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Button3');
    assertSamePicture(await fieldPixels(page), `field-${Code}.ppm.gz`);
    // What the screen shows is the canvas itself: no smoothing, no scaling at zoom 100 %.
    assertSamePicture(await screenPixels(page), `field-${Code}.ppm.gz`);
});

test('a run of 15 presses gives the desktop log on the clipboard byte for byte and the desktop field after the flights', async () => {
    const { page } = browser;
    // A code as a player types it, refused first, then read with the lenient rules.
    await page.click('#Meadow1');
    await page.click('#PlayFieldCode1');
    await page.fill('#CodeEdit', '2000-001');
    await page.keyboard.press('Enter');
    assert.notEqual(await page.textContent('#MessageLabel'), '');
    await page.fill('#CodeEdit', ' 2ooo-oo1t ');
    await page.keyboard.press('Enter');
    assert.equal(await page.isVisible('#FieldCodeForm'), false);
    assert.equal(await page.textContent('#FieldCodeLabel'), `Field code: ${Code}`);
    const presses = JSON.parse(readFileSync(join(goldenDir, `presses-${Code}.json`), 'utf8'));
    const field = page.locator('#field');
    for (const [n, [x, y]] of presses.entries()) {
        await field.click({ position: { x, y } });
        // A press during the flight is refused.
        await field.click({ position: { x: presses[(n + 1) % presses.length][0], y: presses[(n + 1) % presses.length][1] } });
        await flyUntilLogLines(page, 2 + n + (n === 14 ? 5 : 0));
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Button1', 'the focus goes to Reset after the 15th visit');
    await page.click('#Button3');
    assert.equal(await clipboardText(page), readFileSync(join(goldenDir, `log-${Code}.txt`), 'latin1'));
    assertSamePicture(await fieldPixels(page), `run-${Code}.ppm.gz`);
    assert.match(await page.textContent('#announcer'), /^Visit # 15, Flower Camel, Reward 10, Cost 132, Ratio 0\.076\. Total Reward: 75, Total Cost: 3076, Ratio: 0\.024\. Total Reward: 75\. Total Cost : 3076\. Total Reward\/Cost: 0\.024\. End of run\. Click Reset to run again\.$/);
    assert.match(await page.getAttribute('#Button1', 'aria-description'), /End of run\. Click Reset to run again\.\. Lay out a new meadow and begin a run$/);
    assert.deepEqual(await page.$$eval('#Panel2 .label', (labels) => labels.map((l) => l.textContent)),
        ['Total Reward:', '75', 'Ratio:', '0.024', 'Total Cost:', '3076']);

    // The report opened by itself at the end of the run; it closes with Escape.
    assert.equal(await page.isVisible('#ReportForm'), true);
    await page.focus('#Show_student');
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible('#ReportForm'), false);
    assertSamePicture(await screenPixels(page), `run-${Code}.ppm.gz`);

    // Any press after the run shows the notice, then changes nothing.
    await field.click({ position: { x: 5, y: 5 } });
    const notice = page.locator('dialog[open]');
    assert.equal(await notice.locator('.box-text').textContent(), 'End of run.  Click Reset button to run again.');
    assert.equal(await notice.locator('h2').textContent(), 'Flitta');
    await notice.locator('button').click();
    await page.click('#Button3');
    assert.equal(await clipboardText(page), readFileSync(join(goldenDir, `log-${Code}.txt`), 'latin1'));
});

test('a run by keys: Tab reaches the field, Home and the arrows choose a flower, Enter and Space visit it', async () => {
    const { page } = browser;
    await page.click('#Button1');
    // Foraging Data has the focus after Reset; the field is next in tab order.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'field');
    await page.keyboard.press('Home');
    const first = await page.getAttribute('#field', 'aria-label');
    assert.equal(await page.textContent('#announcer'), first, 'the chosen flower is said');
    const [, species, reward, cost] = /^(\w+), reward (\d+), cost (\d+) from here$/.exec(first);
    await page.keyboard.press('Enter');
    await flyUntilLogLines(page, 2);
    const line = (await page.textContent('#log')).split('\n')[1].split('\t');
    assert.deepEqual(line.slice(0, 4), ['1', species, reward, cost]);
    assert.match(await page.getAttribute('#field', 'aria-label'), /, reward 0, cost \d+ from here, visited last$/);
    assert.match(await page.textContent('#announcer'), new RegExp(`^Visit # 1, Flower ${species}, Reward ${reward}, Cost ${cost}, Ratio `));

    // Enter on the flower visited last does nothing; an arrow moves on and Space visits.
    await page.keyboard.press('Enter');
    let moved = false;
    for (const key of ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp']) {
        const before = await page.getAttribute('#field', 'aria-label');
        await page.keyboard.press(key);
        if (await page.getAttribute('#field', 'aria-label') !== before) {
            moved = true;
            break;
        }
    }
    assert.ok(moved, 'an arrow moves the cursor to another flower');
    await page.keyboard.press(' ');
    await flyUntilLogLines(page, 3);
    assert.equal((await page.textContent('#log')).split('\n')[2].split('\t')[0], '2');
});
