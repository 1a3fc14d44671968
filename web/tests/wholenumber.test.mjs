// SPDX-License-Identifier: GPL-3.0-or-later
// The stored options are read with the settings file's rule for Booleans: a whole number
// other than zero is true, zero is false, anything else gives the key's default.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';

// The rule itself is the core's: the module the page carries.
const here = dirname(fileURLToPath(import.meta.url));
const corePath = resolve(process.env.FLITTA_CORE_JS ?? join(here, '../../build-web/flittacore.js'));
const core = await createRequire(import.meta.url)(corePath)();

const bundle = await build({
    entryPoints: [new URL('../src/settings.ts', import.meta.url).pathname],
    bundle: true,
    format: 'esm',
    write: false,
    plugins: [{
        name: 'assets',
        setup(b) {
            b.onResolve({ filter: /^flitta:assets$/ }, () => ({ path: 'assets', namespace: 'test' }));
            b.onLoad({ filter: /.*/, namespace: 'test' }, () => ({ contents: 'export const version = "9.9.9";', loader: 'js' }));
        },
    }],
});
const { readBoolText } = await import(`data:text/javascript;base64,${Buffer.from(bundle.outputFiles[0].text).toString('base64')}`);

test('Boolean texts: whole numbers decide, anything else takes the default', () => {
    const cases = [
        // text, read with default false, read with default true
        ['1', true, true], ['2', true, true], ['-1', true, true], ['+7', true, true], ['  1', true, true],
        ['0', false, false], ['00', false, false], ['-0', false, false],
        ['$A', true, true], ['0x0', false, false], ['0XfF', true, true], ['x1', true, true], ['X0', false, false],
        ['$FFFFFFFF', true, true], ['$123456789', false, true], ['0x', false, true],
        ['2147483647', true, true], ['-2147483648', true, true], ['2147483648', false, true], ['-2147483649', false, true],
        ['', false, true], ['true', false, true], ['yes', false, true], ['on', false, true], ['1.0', false, true],
        ['1 ', false, true], ['\t1', true, true], [' \t 0', false, false], ['--1', false, true],
        ['-$A', true, true], ['$000000001', true, true], ['-$80000000', true, true], ['$1G', false, true], ['1e3', false, true],
    ];
    for (const [text, withFalse, withTrue] of cases) {
        assert.equal(readBoolText(text, false, core.readWholeNumber), withFalse, `${JSON.stringify(text)} with default false`);
        assert.equal(readBoolText(text, true, core.readWholeNumber), withTrue, `${JSON.stringify(text)} with default true`);
    }
    assert.equal(readBoolText(undefined, true, core.readWholeNumber), true, 'a missing key');
});
