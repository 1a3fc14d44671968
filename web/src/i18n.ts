// SPDX-License-Identifier: GPL-3.0-or-later
// The page's texts in the language chosen. Every text the page writes itself passes through t():
// the English text is the key, with a context that names the window or area it is shown in,
// the same context the desktop gives the same text, so both read one entry of the catalogues.
// The catalogue is made by the build from the PO files of the shipped languages.

interface CatalogueLanguage {
    plural(n: number): number;
    entries: Record<string, string[]>;
}

declare global {
    // Set by the page's catalogue script, before the page's code runs (and in the workers).
    // eslint-disable-next-line no-var
    var FLITTA_CATALOGUE: { languages: Record<string, CatalogueLanguage> } | undefined;
    // In a Worker: the page's language, set in front of the Worker's script.
    // eslint-disable-next-line no-var
    var FLITTA_LANGUAGE: string | undefined;
}

let chosen = 'en';
let entries: Record<string, string[]> = {};
let plural: (n: number) => number = (n) => (n === 1 ? 0 : 1);

/** The languages the page's catalogue has, besides English. */
export function catalogueLanguages(): string[] {
    return Object.keys(globalThis.FLITTA_CATALOGUE?.languages ?? {});
}

/** Texts from now on in this language ("en", or a code of the catalogue); false for one it lacks. */
export function useLanguage(code: string): boolean {
    const language = globalThis.FLITTA_CATALOGUE?.languages[code];
    if (code !== 'en' && language === undefined)
        return false;
    chosen = code;
    entries = language?.entries ?? {};
    plural = language?.plural ?? ((n) => (n === 1 ? 0 : 1));
    return true;
}

/** The page's catalogue and language, to go in front of a Worker's script that translates. */
export function workerPrelude(): string {
    const catalogue = document.getElementById('flitta-catalogue')?.textContent ?? '';
    return `${catalogue}\nglobalThis.FLITTA_LANGUAGE = ${JSON.stringify(chosen)};\n`;
}

/** The code of the language the texts are in now ("en", "de", "pt_BR", ...). */
export function currentLanguage(): string {
    return chosen;
}

/** The BCP 47 tag of the language now (for lang="" and Intl): "pt-BR", "zh-CN". */
export function languageTag(): string {
    return chosen.replace('_', '-');
}

/** The text of one catalogue entry; count >= 0 picks a plural form and stands for "%n". */
export function t(context: string, english: string, disambiguation?: string, count?: number): string {
    const key = `${disambiguation === undefined ? context : `${context}|${disambiguation}`}\u0004${english}`;
    const forms = entries[key];
    let text = english;
    if (forms !== undefined && forms.length > 0) {
        const index = count === undefined || count < 0 ? 0 : plural(count);
        text = forms[Math.min(Math.max(index, 0), forms.length - 1)];
    }
    return count === undefined || count < 0 ? text : text.split('%n').join(String(count));
}

/** A counted text: English's singular (the English has no catalogue to hold it) or the entry's plural form. */
export function counted(count: number, englishOne: string, text: string): string {
    return count === 1 && chosen === 'en' ? englishOne : text;
}
