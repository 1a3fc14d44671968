// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the page speaks: #lang=xx in the link, then the Language choice kept with the
// options, then the browser's preferred languages, then English; each tag is matched by the
// core's rule. Also the Language window of the Options menu.
import type { FlittaCore, Language } from './core';
import { el, messageBox, PageWindow } from './dialogs';
import { catalogueLanguages, currentLanguage, languageTag, t, useLanguage } from './i18n';
import type { Settings } from './settings';

/** The options' key of the Language choice, written only when the player changes it. */
export const LanguageKey = 'Language';

/** The tag #lang=xx of a link names, or null. */
export function linkedLanguageTag(hash: string): string | null {
    const match = /(?:^#|&)lang=([^&]*)/.exec(hash);
    if (match === null)
        return null;
    try {
        return decodeURIComponent(match[1]);
    } catch {
        return match[1];
    }
}

/** The languages the page can show: English and those the catalogue has, as the core lists them. */
export function offeredLanguages(core: FlittaCore): Language[] {
    const inCatalogue = new Set(catalogueLanguages());
    return core.languages().filter((language) => language.code === 'en' || inCatalogue.has(language.code));
}

/** The first tag that names an offered language, or English. */
export function chooseLanguage(core: FlittaCore, tags: ReadonlyArray<string | null | undefined>): Language {
    const offered = offeredLanguages(core);
    for (const tag of tags) {
        if (typeof tag !== 'string' || tag.trim() === '')
            continue;
        const match = core.matchLanguage(tag);
        if (match !== null && offered.some((language) => language.code === match.code))
            return match;
    }
    return offered[0];
}

/** The page, its texts and the core's texts from now on in this language. */
export function applyLanguage(core: FlittaCore, language: Language): void {
    if (!useLanguage(language.code))
        useLanguage('en');
    document.documentElement.lang = languageTag();
    document.documentElement.dir = language.rightToLeft && currentLanguage() !== 'en' ? 'rtl' : 'ltr';
    core.setTranslator(currentLanguage() === 'en' ? null : t);
}

/** Options > Language: the choice is kept with the options and used from the next start. */
export class LanguageWindow extends PageWindow {
    private readonly select: HTMLSelectElement;

    constructor(private readonly core: FlittaCore, private readonly settings: Settings) {
        super('LanguageForm', t('Options', 'Flitta - Language'));
        this.select = el('select', { id: 'LanguageBox' });
        for (const language of offeredLanguages(core))
            this.select.append(el('option', { value: language.code, lang: language.code.replace('_', '-') }, language.nativeName));
        const cancel = el('button', { type: 'button', 'aria-description': t('Options', 'Close without changing the language') }, t('Options', 'Cancel'));
        const ok = el('button', { type: 'button', 'aria-description': t('Options', 'Keep the language chosen and close') }, t('Options', 'OK'));
        cancel.addEventListener('click', () => this.hide());
        ok.addEventListener('click', () => void this.store());
        this.body.classList.add('options');
        this.body.append(
            el('div', { class: 'option' }, el('label', { for: 'LanguageBox' }, t('Options', 'Language:')), this.select),
            // The desktop's notice, word for word: one entry.
            el('p', { class: 'options-note' }, t('Main', 'Flitta speaks the chosen language from its next start.')),
            el('div', { class: 'options-buttons' }, cancel, ok));
    }

    open(): void {
        const stored = this.settings.readString(LanguageKey, '');
        this.select.value = chooseLanguage(this.core, [stored, currentLanguage()]).code;
        this.showOrRaise(this.select);
    }

    private async store(): Promise<void> {
        try {
            this.settings.writeString(LanguageKey, this.select.value);
        } catch (e) {
            await messageBox(`${e instanceof Error ? e.message : String(e)}.`);
            return;
        }
        this.hide();
    }
}
