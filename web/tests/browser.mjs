// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the browser tests: Debian's Chromium driven by playwright-core, a fresh
// profile each time, every request that is not the page itself refused and recorded.
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gunzipSync, inflateSync } from 'node:zlib';
import assert from 'node:assert/strict';

const here = dirname(fileURLToPath(import.meta.url));
export const pagePath = resolve(process.env.FLITTA_HTML ?? process.env.FLITTA_WEB_OUT ?? join(here, '../../build-web/flitta.html'));
export const pageUrl = pathToFileURL(pagePath).href;
export const goldenDir = join(here, 'golden');

const ChromiumArgs = ['--no-sandbox', '--headless', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--no-first-run', '--disable-sync'];

/**
 * A fresh browser with one page. Requests other than `allowed` (the page's own URL) are
 * aborted and listed in `blocked`; console errors and page errors are listed in `errors`.
 */
export async function openBrowser({ viewport = { width: 1366, height: 768 }, deviceScaleFactor = 1, hasTouch = false, isMobile = false, initScript = null } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'flitta-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        args: ChromiumArgs,
        headless: true,
        viewport,
        deviceScaleFactor,
        hasTouch,
        isMobile,
        locale: 'en-US',
        acceptDownloads: true,
        permissions: ['clipboard-read', 'clipboard-write'],
    });
    const blocked = [];
    const errors = [];
    let allowed = new Set();
    await context.route('**/*', (route) => {
        const url = route.request().url();
        if (allowed.has(url.split('#')[0]))
            return route.continue();
        blocked.push(url);
        return route.abort('blockedbyclient');
    });
    const page = context.pages()[0] ?? await context.newPage();
    // The page's timers run on a clock the tests can hurry: a flight of a thousand steps
    // takes its thousand ticks of 25 ms without the test waiting 25 s for them.
    await page.clock.install();
    // Runs before the page's own scripts: a test's stand-in for an older engine.
    if (initScript !== null)
        await page.addInitScript(initScript);
    page.on('console', (message) => {
        if (message.type() === 'error')
            errors.push(message.text());
    });
    page.on('pageerror', (error) => errors.push(String(error)));
    return {
        context,
        page,
        blocked,
        errors,
        /**
         * Opens the page at url (file:// or http://), closes the message boxes start-up shows
         * and waits until the game is ready; returns those boxes as [caption, text].
         */
        async open(url = pageUrl) {
            allowed = new Set([url.split('#')[0]]);
            // A new address that differs only in its #part would not load the page again.
            await page.goto('about:blank');
            await page.goto(url);
            const boxes = [];
            for (;;) {
                await page.waitForFunction(() => document.body.dataset.ready === 'true' || document.querySelector('dialog[open]') !== null,
                    null, { timeout: 20000 });
                const box = page.locator('dialog[open]');
                if (await box.count() === 0)
                    return boxes;
                boxes.push([await box.locator('h2').textContent(), await box.locator('.box-text').textContent()]);
                await box.locator('button').click();
            }
        },
        async close() {
            await context.close();
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

/** The field canvas's pixels as RGB bytes, row after row. */
export async function fieldPixels(page) {
    const data = await page.evaluate(() => {
        const canvas = document.getElementById('field');
        const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < rgba.length; i += 4)
            text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
        return btoa(text);
    });
    return Buffer.from(data, 'base64');
}

/** What the screen shows of the field (a screenshot of the canvas) as RGB bytes, row after row. */
export async function screenPixels(page, scale = 'css') {
    const box = await page.locator('#field').boundingBox();
    return pngPixels(await page.screenshot({ clip: box, scale }));
}

/** The RGB bytes of an 8-bit RGB or RGBA PNG without interlacing. */
function pngPixels(png) {
    let at = 8;
    let width = 0;
    let height = 0;
    let channels = 0;
    const data = [];
    while (at < png.length) {
        const length = png.readUInt32BE(at);
        const type = png.toString('latin1', at + 4, at + 8);
        const body = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            channels = { 2: 3, 6: 4 }[body[9]];
            assert.ok(body[8] === 8 && channels !== undefined && body[12] === 0, 'an 8-bit RGB(A) PNG without interlacing');
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const rgb = Buffer.alloc(width * height * 3);
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? line[i - channels] : 0;
            const up = previous[i];
            const upLeft = i >= channels ? previous[i - channels] : 0;
            const paeth = () => {
                const p = left + up - upLeft;
                const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
                return a <= b && a <= c ? left : b <= c ? up : upLeft;
            };
            const predicted = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
            line[i] = (line[i] + predicted) & 0xff;
        }
        for (let x = 0; x < width; ++x)
            line.copy(rgb, (y * width + x) * 3, x * channels, x * channels + 3);
        previous = line;
    }
    return rgb;
}

/** A binary PPM (P6) golden, gzipped: its RGB bytes. */
export function goldenPicture(name) {
    const bytes = gunzipSync(readFileSync(join(goldenDir, name)));
    // Header: P6, width, height, maximum, each followed by one blank (no comments).
    let at = 0;
    const fields = [];
    while (fields.length < 4) {
        let text = '';
        while (!/\s/.test(String.fromCharCode(bytes[at])))
            text += String.fromCharCode(bytes[at++]);
        ++at;
        if (text !== '')
            fields.push(text);
    }
    if (fields[0] !== 'P6' || fields[3] !== '255')
        throw new Error(`${name}: not an 8-bit P6 picture`);
    return { width: Number(fields[1]), height: Number(fields[2]), rgb: bytes.subarray(at) };
}

/** The first pixel where two RGB pictures differ, or null. */
export function firstDifference(actual, expected, width) {
    for (let i = 0; i < Math.max(actual.length, expected.length); i += 3) {
        if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] || actual[i + 2] !== expected[i + 2]) {
            const p = i / 3;
            return { x: p % width, y: Math.floor(p / width), actual: [...actual.subarray(i, i + 3)], expected: [...expected.subarray(i, i + 3)] };
        }
    }
    return null;
}

/** What the page's clipboard holds, read back through the page. */
export function clipboardText(page) {
    return page.evaluate(() => navigator.clipboard.readText());
}

function logLineCount(page) {
    return page.evaluate(() => document.getElementById('log').textContent.split('\n').length);
}

/**
 * Lets the bee fly until the log shows the given number of lines. The page's clock is
 * Playwright's (see openBrowser): its timers run a second at a time, as fast as they can.
 */
export async function flyUntilLogLines(page, count, limitSeconds = 600) {
    for (let second = 0; second < limitSeconds; ++second) {
        if (await logLineCount(page) >= count)
            break;
        await page.clock.runFor(1000);
    }
    assert.equal(await logLineCount(page), count, 'lines in the log');
}

