// SPDX-License-Identifier: GPL-3.0-or-later
// The page's catalogue: the PO files of the shipped languages (po/LINGUAS) read into one
// script the page carries, which sets globalThis.FLITTA_CATALOGUE before the page's code runs.
//   languages: { code: { plural(n) -> form index, entries: { key: [form, ...] } } }
// An entry's key is the context (with "|disambiguation" where it has one), U+0004, msgid.
// Untranslated and fuzzy entries are left out:
// the page shows their English.
import gettextParser from 'gettext-parser';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

const Separator = '\u0004';

/** The shipped languages' codes, as po/LINGUAS lists them (none when there is no such file). */
export function shippedLanguages(poDir) {
    const file = join(poDir, 'LINGUAS');
    if (!existsSync(file))
        return [];
    return readFileSync(file, 'utf8').split('\n').map((line) => line.replace(/#.*/, '').trim())
        .flatMap((line) => line.split(/\s+/)).filter((code) => code !== '');
}

// Plural-Forms' expression is C; only n, numbers and operators pass, so it is safe to write
// into the page as JavaScript.
function pluralFunction(header, file) {
    const match = /nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*([^;]+);?/.exec(header ?? '');
    if (match === null)
        return 'function(n){return n!=1?1:0}';
    const expression = match[2].trim();
    if (!/^[n0-9\s<>=!&|?:%()+\-*/]+$/.test(expression))
        throw new Error(`${file}: Plural-Forms has an expression the page cannot use: ${expression}`);
    return `function(n){return Number(${expression})}`;
}

// lupdate writes msgctxt "Context|disambiguation", "Context|" where there is none.
function entryContext(msgctxt) {
    const bar = msgctxt.indexOf('|');
    if (bar < 0)
        return msgctxt;
    const disambiguation = msgctxt.slice(bar + 1);
    return disambiguation === '' ? msgctxt.slice(0, bar) : msgctxt;
}

/** One language's entries of one PO text. */
export function readPo(text, file) {
    const po = gettextParser.po.parse(text);
    const header = po.headers ?? {};
    if (!/true/i.test(header['X-Qt-Contexts'] ?? ''))
        throw new Error(`${file} has no "X-Qt-Contexts: true" header: its contexts would be lost`);
    const entries = {};
    for (const [context, messages] of Object.entries(po.translations)) {
        for (const [id, message] of Object.entries(messages)) {
            if (id === '')
                continue;
            const fuzzy = /\bfuzzy\b/.test(message.comments?.flag ?? '');
            const forms = message.msgstr ?? [];
            if (fuzzy || forms.length === 0 || forms.some((form) => form === ''))
                continue;
            entries[`${entryContext(context)}${Separator}${id}`] = forms;
        }
    }
    return { plural: pluralFunction(header['Plural-Forms'], file), entries };
}

/** The shipped languages of poDir, each { code, plural, entries }. */
export function shippedCatalogues(poDir) {
    return shippedLanguages(poDir).map((code) => {
        const file = join(poDir, `${code}.po`);
        let text;
        try {
            text = readFileSync(file);
        } catch (error) {
            throw new Error(`po/LINGUAS lists ${code}, but ${file} cannot be read (${error.code ?? error.message})`);
        }
        return { code, ...readPo(text, file) };
    });
}

/** The script that sets the catalogue of the shipped languages of poDir. */
export function catalogueScript(poDir) {
    const parts = shippedCatalogues(poDir).map(({ code, plural, entries }) =>
        `${JSON.stringify(code)}:{plural:${plural},entries:${JSON.stringify(entries)}}`);
    return `globalThis.FLITTA_CATALOGUE={languages:{${parts.join(',')}}};`;
}
