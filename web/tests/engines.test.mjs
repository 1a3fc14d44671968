// SPDX-License-Identifier: GPL-3.0-or-later
// One whole run in each of the other engines schools meet: Firefox ESR (Debian's firefox-esr,
// driven by puppeteer-core over WebDriver BiDi) and WebKitGTK, the engine of every iPad
// browser (Debian's WebKitWebDriver, driven by selenium-webdriver on an Xvfb display).
// Foraging Data's text must be Chromium's, byte for byte.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { clipboardText, flyUntilLogLines, goldenDir, openBrowser, pagePath, pageUrl } from './browser.mjs';

const Code = '2000-001T';
const presses = JSON.parse(readFileSync(join(goldenDir, `presses-${Code}.json`), 'utf8'));
const Firefox = process.env.FIREFOX ?? '/usr/bin/firefox-esr';
const WebKitDriver = process.env.WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const MiniBrowser = process.env.WEBKIT_BROWSER ?? ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser']
    .find((path) => existsSync(path));
const XvfbRun = '/usr/bin/xvfb-run';

// Before the page's own scripts: the flight's 25 ms timer ticks at once, so a run of 3000
// steps takes seconds; the steps, and so the log, are the same.
const Hurry = `<script>(function () { var every = window.setInterval;
window.setInterval = function (f, ms) { return every.call(window, f, ms === 25 ? 1 : ms); }; })();</script>`;
// What Foraging Data puts on the clipboard, as the page hands it over (the page's own copy
// listener, on the document, runs first).
const Recorder = `<script>(function () { window.flittaCopied = null;
window.addEventListener('copy', function (e) { var d = e.clipboardData && e.clipboardData.getData('text/plain');
if (d) window.flittaCopied = d; });
if (navigator.clipboard) { navigator.clipboard.writeText = function (t) { window.flittaCopied = t; return Promise.resolve(); }; } })();</script>`;

let chromiumLog = null;
let folder = null;
let hurriedUrl = null;

before(async () => {
    // The page with the two scripts above put before its first one.
    folder = mkdtempSync(join(tmpdir(), 'flitta-engines-'));
    const html = readFileSync(pagePath, 'utf8').replace('<head>', `<head>\n${Hurry}\n${Recorder}`);
    const hurried = join(folder, 'flitta.html');
    writeFileSync(hurried, html);
    hurriedUrl = `${pathToFileURL(hurried).href}#field=${Code}`;

    const browser = await openBrowser();
    try {
        const { page } = browser;
        await browser.open(`${pageUrl}#field=${Code}`);
        await page.click('#Button1');
        for (const [n, [x, y]] of presses.entries()) {
            await page.locator('#field').click({ position: { x, y } });
            await flyUntilLogLines(page, 2 + n + (n === 14 ? 5 : 0));
        }
        await page.click('#Button3');
        chromiumLog = await clipboardText(page);
    } finally {
        await browser.close();
    }
});

process.on('exit', () => {
    if (folder !== null)
        rmSync(folder, { recursive: true, force: true });
});

/**
 * The run through a driver of `ops`: find the field, click a point, run a script. Closes the
 * first-start notice, plays the 15 presses, waits for each landing; returns Foraging Data's text.
 */
async function wholeRun(ops) {
    const waitFor = async (script, what, seconds = 60) => {
        for (let i = 0; i < seconds * 10; ++i) {
            if (await ops.run(script))
                return;
            await new Promise((r) => setTimeout(r, 100));
        }
        throw new Error(`waited ${seconds} s for ${what}`);
    };
    await waitFor('return document.querySelector("dialog[open]") !== null', 'the first-start notice');
    assert.equal(await ops.run('return document.querySelector("dialog[open] .box-text").textContent'), 'Setting Basic Configuration');
    await ops.click('dialog[open] button');
    await waitFor('return document.body.dataset.ready === "true"', 'the game');
    await ops.click('#Button1');
    assert.equal(await ops.run('return document.getElementById("FieldCodeLabel").textContent'), `Field code: ${Code}`);
    const lines = 'return document.getElementById("log").textContent.split("\\n").length';
    for (const [n, [x, y]] of presses.entries()) {
        await ops.clickField(x, y);
        const want = 2 + n + (n === 14 ? 5 : 0);
        await waitFor(`${lines} >= ${want}`, `visit ${n + 1}`);
    }
    await ops.run('var close = document.querySelector("#ReportForm .window-close"); if (close) close.click(); return true');
    await ops.click('#Button3');
    await waitFor('return window.flittaCopied !== null', "Foraging Data's text", 10);
    return ops.run('return window.flittaCopied');
}

// WebKitWebDriver now and then answers a script on a loaded machine with "Could not parse
// script result", the script unrun or its answer lost; every script here only reads the page or
// clicks a close button that is then gone, so asking again is safe.
async function executeScriptSteadily(driver, script) {
    for (let attempt = 1; ; ++attempt) {
        try {
            return await driver.executeScript(script);
        } catch (error) {
            if (attempt >= 3 || !String(error?.message).includes('Could not parse script result'))
                throw error;
            await new Promise((r) => setTimeout(r, 200));
        }
    }
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
        server.on('error', reject);
    });
}

test('Firefox ESR plays the whole run to Chromium\'s log, byte for byte', { skip: !existsSync(Firefox) && `no ${Firefox}`, timeout: 240000 }, async () => {
    const { default: puppeteer } = await import('puppeteer-core');
    const browser = await puppeteer.launch({ browser: 'firefox', executablePath: Firefox, headless: true, protocol: 'webDriverBiDi',
        defaultViewport: { width: 1366, height: 768 } });
    try {
        const page = await browser.newPage();
        const errors = [];
        page.on('pageerror', (error) => errors.push(String(error)));
        await page.goto(hurriedUrl);
        const log = await wholeRun({
            run: (script) => page.evaluate(new Function(script)),
            click: async (selector) => (await page.waitForSelector(selector)).click(),
            clickField: async (x, y) => {
                const box = await (await page.$('#field')).boundingBox();
                await page.mouse.click(box.x + x, box.y + y);
            },
        });
        assert.equal(log, chromiumLog);
        assert.deepEqual(errors, []);
    } finally {
        await browser.close();
    }
});

test('WebKitGTK plays the whole run to Chromium\'s log, byte for byte', {
    skip: (!existsSync(WebKitDriver) && `no ${WebKitDriver}`) || (!MiniBrowser && 'no MiniBrowser (libwebkit2gtk-4.1-0)') || (!existsSync(XvfbRun) && 'no xvfb-run'),
    timeout: 240000,
}, async () => {
    // WebKitGTK's web process now and then crashes on a loaded machine ("session deleted
    // because of page crash or hang"); such a run says nothing of the page, so it is played
    // again on a fresh browser, up to twice. A wrong log fails at once.
    for (let attempt = 1; ; ++attempt) {
        try {
            await webKitRun();
            return;
        } catch (error) {
            if (attempt >= 3 || error?.name !== 'NoSuchSessionError')
                throw error;
            console.log(`# WebKitGTK's page crashed (attempt ${attempt}): ${error.message}; playing again`);
        }
    }
});

async function webKitRun() {
    const { Builder, By } = await import('selenium-webdriver');
    const port = await freePort();
    // WebKitWebDriver starts MiniBrowser on a display of its own.
    const driverProcess = spawn(XvfbRun, ['-a', '-s', '-screen 0 1600x1000x24', WebKitDriver, `--port=${port}`], { stdio: 'ignore', detached: true,
        env: { ...process.env, WEBKIT_DISABLE_COMPOSITING_MODE: '1' } });
    let driver = null;
    try {
        for (let i = 0; driver === null; ++i) {
            try {
                driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
                    browserName: 'MiniBrowser',
                    'webkitgtk:browserOptions': { binary: MiniBrowser, args: ['--automation'] },
                }).build();
            } catch (error) {
                if (i >= 50)
                    throw error;
                await new Promise((r) => setTimeout(r, 200));
            }
        }
        await driver.manage().window().setRect({ width: 1366, height: 768 });
        await driver.get(hurriedUrl);
        const log = await wholeRun({
            run: (script) => executeScriptSteadily(driver, script),
            click: async (selector) => (await driver.findElement(By.css(selector))).click(),
            clickField: async (x, y) => {
                const field = await driver.findElement(By.css('#field'));
                // Offsets count from the element's centre.
                await driver.actions().move({ origin: field, x: x - 250, y: y - 250 }).click().perform();
            },
        });
        assert.equal(log, chromiumLog);
    } finally {
        await driver?.quit().catch(() => undefined);
        try {
            process.kill(-driverProcess.pid);
        } catch {
            // already gone
        }
    }
}
