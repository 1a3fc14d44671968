// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the browser tests: Debian's Chromium driven by playwright-core, a fresh
// profile each time, every request that is not the page itself refused and recorded.
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gunzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
export const pagePath = resolve(process.env.FLITTA_WEB_OUT ?? join(here, '../../build-web/flitta.html'));
export const pageUrl = pathToFileURL(pagePath).href;
export const goldenDir = join(here, 'golden');

const ChromiumArgs = ['--no-sandbox', '--headless', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--no-first-run', '--disable-sync'];

/**
 * A fresh browser with one page. Requests other than `allowed` (the page's own URL) are
 * aborted and listed in `blocked`; console errors and page errors are listed in `errors`.
 */
export async function openBrowser({ viewport = { width: 1366, height: 768 }, deviceScaleFactor = 1 } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'flitta-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        args: ChromiumArgs,
        headless: true,
        viewport,
        deviceScaleFactor,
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
        /** Opens the page at url (file:// or http://) and waits until the game is ready. */
        async open(url = pageUrl) {
            allowed = new Set([url.split('#')[0]]);
            await page.goto(url);
            await page.waitForFunction(() => document.body.dataset.ready === 'true', null, { timeout: 20000 });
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

/** Waits until the log shows the given number of lines. */
export function waitForLogLines(page, count, timeout = 30000) {
    return page.waitForFunction((n) => document.getElementById('log').textContent.split('\n').length === n, count, { timeout });
}

/** Closes the first-start notice if it is open. */
export async function dismissBoxes(page) {
    for (const box of await page.locator('dialog[open] button:has-text("OK")').all())
        await box.click();
}
