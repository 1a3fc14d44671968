// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands around a flight and a run: Reset and Exit during a flight,
// a refused link, Print's stylesheet, the sound cues after the first gesture.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { flyUntilLogLines, goldenDir, openBrowser, pageUrl } from './browser.mjs';

const presses = JSON.parse(readFileSync(`${goldenDir}/presses-2000-001T.json`, 'utf8'));
const logLines = (page) => page.evaluate(() => document.getElementById('log').textContent.split('\n'));
let browser;

before(async () => {
    browser = await openBrowser();
});

after(async () => {
    await browser?.close();
});

test('a refused link shows its reason at the first Reset and plays a random meadow', async () => {
    const { page } = browser;
    await browser.open(`${pageUrl}#field=2000-001X`);
    await page.click('#Button1');
    const box = page.locator('dialog[open]');
    assert.match(await box.locator('.box-text').textContent(), /check/i);
    await box.locator('button').click();
    assert.match(await page.textContent('#FieldCodeLabel'), /^Field code: /);
    assert.notEqual(await page.textContent('#FieldCodeLabel'), 'Field code: 2000-001T');
});

test('Reset during a flight starts the new run at once; the old visit books nothing into it', async () => {
    const { page } = browser;
    await browser.open(`${pageUrl}#field=2000-001T`);
    await page.click('#Button1');
    await page.locator('#field').click({ position: { x: presses[0][0], y: presses[0][1] } });
    await page.clock.runFor(200);
    await page.click('#Meadow1');
    await page.click('#Replay1');
    await page.clock.runFor(10000);
    assert.deepEqual(await logLines(page), ['Visit #\tFlower\tReward\tCost\tRatio']);
    assert.deepEqual(await page.$$eval('#Label4, #Label2', (l) => l.map((e) => e.textContent)), ['0', '0']);
    // The new run takes its first visit as a first visit, from the bee's new start; any
    // button presses, the right one too.
    await page.locator('#field').click({ position: { x: presses[0][0], y: presses[0][1] }, button: 'right' });
    await flyUntilLogLines(page, 2);
    assert.equal((await logLines(page))[1], '1\tDaisy\t8\t62\t0.129');
});

test('Exit during a flight lets the bee land and the visit be booked, then says the game has ended', async () => {
    const { page } = browser;
    await page.locator('#field').click({ position: { x: presses[1][0], y: presses[1][1] } });
    await page.clock.runFor(100);
    await page.click('#Item1');
    await page.click('#Exit1');
    assert.equal(await page.locator('dialog[open]').count(), 0, 'nothing shows while the bee flies');
    await flyUntilLogLines(page, 3);
    const box = page.locator('dialog[open]');
    assert.equal(await box.locator('.box-text').textContent(),
        'Flitta has ended. To leave, close this browser tab or window; to play again, press Reset.');
    await box.locator('button').click();
    await page.locator('#field').click({ position: { x: presses[2][0], y: presses[2][1] } });
    await page.clock.runFor(10000);
    assert.equal((await logLines(page)).length, 3, 'presses do nothing once the game has ended');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Button1');
});

test('Print shows only the log, titled "Flitta Data"', async () => {
    const { page } = browser;
    await page.click('#Button1');
    await page.evaluate(() => {
        window.print = () => {
            document.documentElement.dataset.printedTitle = document.title;
        };
    });
    await page.click('#Item1');
    await page.click('#Print1');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.printedTitle), 'Flitta Data');
    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.isVisible('#print-log'), true);
    assert.equal(await page.isVisible('#Form1'), false);
    assert.equal(await page.textContent('#print-log'), 'Visit #\tFlower\tReward\tCost\tRatio\n');
    await page.emulateMedia({ media: 'screen' });
});

test('sound cues: the opening cue waits for the first gesture, the end of the run rings Ding.wav', async () => {
    const fresh = await openBrowser();
    try {
        const { page } = fresh;
        await fresh.open(`${pageUrl}#field=2000-001T`);
        const cues = () => page.evaluate(() => [document.documentElement.dataset.cue, document.documentElement.dataset.cueStarted]);
        assert.deepEqual(await cues(), ['Tada.wav', undefined], 'no sound before a gesture');
        await page.click('#Button1');
        await page.waitForFunction(() => document.documentElement.dataset.cueStarted === 'Tada.wav');
        for (const [n, [x, y]] of presses.entries()) {
            await page.locator('#field').click({ position: { x, y } });
            await flyUntilLogLines(page, 2 + n + (n === 14 ? 5 : 0));
        }
        await page.waitForFunction(() => document.documentElement.dataset.cueStarted === 'Ding.wav');
        assert.deepEqual(fresh.errors, []);
    } finally {
        await fresh.close();
    }
});

test('a random cue follows the visit whose booking the core drew it for, and no other', async () => {
    const fresh = await openBrowser();
    try {
        const { page } = fresh;
        await fresh.open(pageUrl);
        // A meadow whose run over flowers 1 to 15 brings a random cue, as the core books it.
        const plan = await page.evaluate(async () => {
            const core = await createFlittaCore();
            const play = new core.Play();
            try {
                for (let seed = 1; ; ++seed) {
                    play.start(seed);
                    const cues = [];
                    for (const f of play.layout.flowers.slice(0, 15)) {
                        play.press(f.centreX, f.centreY, {});
                        while (play.tick() !== null);
                        cues.push(play.land({})?.randomCue ?? -1);
                    }
                    if (cues.some((cue) => cue > 0))
                        return { code: core.encodeFieldCode(seed), cues,
                            presses: play.layout.flowers.slice(0, 15).map((f) => [f.centreX, f.centreY]) };
                }
            } finally {
                play.delete();
            }
        });
        assert.ok(plan.cues.every((cue) => cue >= 0), 'every press a visit');
        await fresh.open(`${pageUrl}#field=${plan.code}`);
        await page.click('#Button1');
        const RandomCues = ['VornScream.wav', 'Hello.wav', 'KespoLaugh.wav', 'Uh-oh.wav', 'Stigma.wav'];
        let expected = 'Tada.wav';
        for (const [n, [x, y]] of plan.presses.entries()) {
            await page.locator('#field').click({ position: { x, y } });
            await flyUntilLogLines(page, 2 + n + (n === 14 ? 5 : 0));
            if (plan.cues[n] > 0)
                expected = RandomCues[plan.cues[n] - 1];
            if (n === 14)
                expected = 'Ding.wav';
            assert.equal(await page.evaluate(() => document.documentElement.dataset.cue), expected, `after visit ${n + 1}`);
        }
        assert.deepEqual(fresh.errors, []);
    } finally {
        await fresh.close();
    }
});

test('Copy Field Code, Help and About', async () => {
    const { page } = browser;
    await browser.open(`${pageUrl}#field=2000-001T`);
    assert.equal(await page.getAttribute('#CopyFieldCode1', 'aria-disabled'), 'true', 'no code before the first Reset');
    await page.click('#Button1');
    await page.click('#Meadow1');
    await page.click('#CopyFieldCode1');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '2000-001T');

    await page.click('#Help1');
    await page.click('#Help2');
    assert.equal(await page.textContent('#Form3 h2'), 'Flitta Help');
    assert.equal(await page.inputValue('#Form3 textarea'), [
        'Click the reset button to bring up the flower screen after starting the program',
        'and to reset the program at the end of a run.', '', 'You can visit up to 15 flowers per run. ', '',
        'The point of the program is to maximize reward while minimizing cost  (distance traveled).', '',
        'Click the Foraging Data button to copy the data into the Windows clipboard.',
        'This can then be pasted into a spreadsheet such as Excel or a word processor application.', '',
        'See legend below for reward listing per flower.'].join('\n'));
    assert.deepEqual(await page.$$eval('#Form3 .legend-caption', (c) => c.map((e) => e.textContent)),
        ['Azalea - 1', 'Poppy - 3', 'Daisy - 8', 'Orchid - 5', 'Rose - 7', 'Camelia - 10']);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK', 'OK has the focus');
    await page.keyboard.press('Enter');
    assert.equal(await page.isVisible('#Form3'), false);

    await page.click('#Help1');
    await page.click('#About1');
    assert.equal(await page.textContent('#Form2 h2'), 'About Flitta');
    assert.equal(await page.getAttribute('#Form2 canvas', 'aria-label'), 'Flitta title picture');
    await page.keyboard.press(' ');
    assert.equal(await page.isVisible('#Form2'), false);
});
