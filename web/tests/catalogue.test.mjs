// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the catalogues, without a browser: the extractor lists every t() call
// for lupdate and refuses a text that is no literal; the build reads the shipped PO files as
// lupdate writes them (contexts, disambiguations, plural forms) into the page's catalogue.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { runInNewContext } from 'node:vm';
import { catalogueScript, readPo } from '../tools/catalogue.mjs';
import { scriptOf, textsOf } from '../tools/extract-texts.mjs';

test('the extractor writes each t() as lupdate reads it and refuses texts that are no literals', () => {
    // [source, the script's line, or null where the call is refused]
    const cases = [
        ["t('Main', 'Reset')", 'qsTranslate("Main", "Reset");'],
        ['t("Log", "Say \\"hi\\"\\n")', 'qsTranslate("Log", "Say \\"hi\\"\\n");'],
        ["t('Help', 'one\\n' + 'two')", 'qsTranslate("Help", "one\\ntwo");'],
        ["t('Page', 'Copied (%n lines)', undefined, lines)", 'qsTranslate("Page", "Copied (%n lines)", null, n);'],
        ["t('Main', 'Open', 'a file')", 'qsTranslate("Main", "Open", "a file");'],
        ["t('Main', 'Ünïcode ⟦ok⟧ العربية')", 'qsTranslate("Main", "Ünïcode ⟦ok⟧ العربية");'],
        ['t(`Main`, `Plain template`)', 'qsTranslate("Main", "Plain template");'],
        ['t(\'Main\', `Visit ${n}`)', null],
        ["t('Main', caption)", null],
        ["t(context, 'Reset')", null],
        ["t('Main', 'a' + name)", null],
        ["t('Main')", null],
    ];
    for (const [source, line] of cases) {
        const { texts, refusals } = textsOf(`const x = ${source};\n`, 'case.ts');
        if (line === null) {
            assert.deepEqual(texts, [], source);
            assert.match(refusals[0] ?? '', /^case\.ts:1: t\(\) needs literal texts/, source);
        } else {
            assert.deepEqual(refusals, [], source);
            assert.equal(scriptOf(texts), `${line}\n`, source);
        }
    }
    // Calls of other functions named alike, and t's own definition, are not texts.
    assert.deepEqual(textsOf("export function t(c: string, e: string) { return e; }\nobj.t('A', 'B'); at('A', 'B');", 'x.ts').texts, []);
});

const Header = (extra = '') => `msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"
"X-Qt-Contexts: true\\n"
${extra}
`;

test('a PO file as lupdate writes it becomes the page\'s entries; untranslated and fuzzy ones stay English', () => {
    const po = `${Header('"Plural-Forms: nplurals=2; plural=(n != 1);\\n"')}
msgctxt "Main|"
msgid "Reset"
msgstr "Zurücksetzen"

msgctxt "Main|a file"
msgid "Open"
msgstr "Öffnen"

msgctxt "Log"
msgid "Total"
msgstr "Summe"

msgctxt "Main|"
msgid "Exit"
msgstr ""

#, fuzzy
msgctxt "Main|"
msgid "Print"
msgstr "Drucken"

msgctxt "Page|"
msgid "%n lines"
msgid_plural "%n lines"
msgstr[0] "%n Zeile"
msgstr[1] "%n Zeilen"

msgctxt "Page|"
msgid "%n half"
msgid_plural "%n half"
msgstr[0] "%n Hälfte"
msgstr[1] ""
`;
    const { entries, plural } = readPo(po, 'de.po');
    assert.deepEqual(entries, {
        'Main\u0004Reset': ['Zurücksetzen'],
        'Main|a file\u0004Open': ['Öffnen'],
        'Log\u0004Total': ['Summe'],
        'Page\u0004%n lines': ['%n Zeile', '%n Zeilen'],
    });
    assert.equal(plural, 'function(n){return Number((n != 1))}');
    assert.throws(() => readPo(po.replace('"X-Qt-Contexts: true\\n"\n', ''), 'fr.po'), /fr\.po has no "X-Qt-Contexts: true" header/);
    assert.throws(() => readPo(po.replace('plural=(n != 1)', 'plural=alert(1)'), 'es.po'), /es\.po: Plural-Forms has an expression the page cannot use/);
});

test('the catalogue holds the languages po/LINGUAS ships, with each language\'s plural rule', () => {
    const dir = mkdtempSync(join(tmpdir(), 'flitta-po-'));
    const arabic = 'nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);';
    writeFileSync(join(dir, 'ar.po'), `${Header(`"Plural-Forms: ${arabic}\\n"`)}
msgctxt "Log|"
msgid "%n visits"
msgid_plural "%n visits"
msgstr[0] "0"
msgstr[1] "1"
msgstr[2] "2"
msgstr[3] "few"
msgstr[4] "many"
msgstr[5] "other"
`);
    writeFileSync(join(dir, 'de.po'), Header());
    writeFileSync(join(dir, 'fr.po'), 'not read: fr is not shipped');
    writeFileSync(join(dir, 'LINGUAS'), '# shipped\nar de\n');
    const sandbox = { globalThis: {} };
    runInNewContext(catalogueScript(dir), sandbox);
    const { languages } = sandbox.globalThis.FLITTA_CATALOGUE;
    assert.deepEqual(Object.keys(languages), ['ar', 'de']);
    const forms = languages.ar.entries['Log\u0004%n visits'];
    assert.deepEqual([0, 1, 2, 3, 10, 11, 99, 100, 102, 103].map((n) => forms[languages.ar.plural(n)]),
        ['0', '1', '2', 'few', 'few', 'many', 'many', 'other', 'other', 'few']);
    assert.deepEqual([0, 1, 2].map((n) => languages.de.plural(n)), [1, 0, 1], 'no Plural-Forms: one and many');

    writeFileSync(join(dir, 'LINGUAS'), 'ar es\n');
    assert.throws(() => catalogueScript(dir), /po\/LINGUAS lists es, but .*es\.po cannot be read/);
    assert.equal(catalogueScript(join(dir, 'none')), 'globalThis.FLITTA_CATALOGUE={languages:{}};', 'no catalogues: English only');
});
