// SPDX-License-Identifier: GPL-3.0-or-later
// The page needs nothing but itself: from file:// and from a local static server, with
// every other request refused, it plays, solves the best route in its Worker and shows the
// run report with the route proven.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { flyUntilLogLines, openBrowser, pagePath, pageUrl } from './browser.mjs';

let server;
let serverUrl;

before(async () => {
    const html = readFileSync(pagePath);
    server = createServer((request, response) => {
        if (request.url === '/flitta.html') {
            response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            response.end(html);
        } else {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    serverUrl = `http://127.0.0.1:${server.address().port}/flitta.html`;
});

after(() => new Promise((resolve) => server.close(resolve)));

for (const [where, url] of [['file://', () => pageUrl], ['a local server', () => serverUrl]]) {
    test(`from ${where} with the network blocked: a run and its report with the best route proven`, async () => {
        const browser = await openBrowser();
        try {
            const { page } = browser;
            await browser.open(`${url()}#field=2000-001T`);
            await page.click('#Button1');
            await page.focus('#field');
            for (let visit = 1; visit <= 3; ++visit) {
                await page.keyboard.press(visit === 1 ? 'Home' : 'ArrowRight');
                await page.keyboard.press('Enter');
                await flyUntilLogLines(page, 1 + visit);
            }
            await page.click('#Meadow1');
            await page.click('#RunReport1');
            await page.waitForFunction(() => document.getElementById('ProofLabel').textContent === 'Best route proven', null, { timeout: 60000 });
            const rows = await page.$$eval('#ReportTable tbody tr', (trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent)));
            assert.deepEqual(rows.map((r) => r[0]), ['student', 'best', 'nearest', 'greedy', 'richest']);
            assert.equal(rows[0][1], '3', 'the student row counts the visits so far');
            assert.equal(rows[1][1], '15');
            assert.equal(rows[1][5], '100.0');
            for (const row of rows)
                assert.match(row[4], /^\d\.\d{3}$/, `ratio of ${row[0]}`);
            assert.equal(await page.locator('#ReportForm .visit-bar').count(), 3, 'one bar per visit');
            assert.equal(await page.locator('#ReportForm .best-ray').count(), 1, 'the ray at the best ratio');
            assert.match(await page.inputValue('#ResultCode'), /^[0-9A-Z]{5}(-[0-9A-Z]{1,5})+$/);
            await page.click('#CopyTable');
            const table = await page.evaluate(() => navigator.clipboard.readText());
            assert.ok(table.startsWith('Field\t2000-001T\r\nforager\tvisits\treward\tcost\tratio\t% of best\r\nstudent\t3\t'), table);
            assert.ok(table.endsWith('\r\nBest route proven\r\n'), table);
            const [download] = await Promise.all([page.waitForEvent('download'), page.click('#SavePng')]);
            assert.equal(download.suggestedFilename(), 'flitta-report-2000-001T.png');
            const png = readFileSync(await download.path());
            assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
            assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20) > 500], [928, true], 'map and charts side by side, the table under them');
            assert.deepEqual(browser.blocked, []);
            assert.deepEqual(browser.errors, []);
        } finally {
            await browser.close();
        }
    });
}
