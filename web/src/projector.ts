// SPDX-License-Identifier: GPL-3.0-or-later
// "Show Field Code to the Class": the whole page given to the field code in letters readable
// from the back of a classroom, the meadow's picture, and a QR code of a link that opens the
// browser edition on this meadow (#field=CODE). The link's address is the teacher's setting,
// else the page's own when it is served over http(s); without one the QR code holds the bare
// code.
import qrcode from 'qrcode-generator';
import { el } from './dialogs';
import type { Picture } from './raster';
import { ClassPageAddressKey, Settings } from './settings';
import { pictureCanvas } from './windows';
import { currentLanguage, t } from './i18n';

const SvgNs = 'http://www.w3.org/2000/svg';
// Blank modules around the symbol, as readers expect.
const QuietZone = 4;
const noAddressHint = () => t('Projector', 'The QR code holds the field code only. To make it a link that opens this meadow, '
    + 'type the address where the class\'s copy of flitta.html is published below.');

/** The address a link to the page is made from: the setting, else the page's own when served; "" for none. */
export function pageAddress(settings: Settings, location: { protocol: string; href: string }): string {
    const set = settings.readString(ClassPageAddressKey, '').trim();
    if (set !== '')
        return set;
    return location.protocol === 'http:' || location.protocol === 'https:' ? location.href : '';
}

/** What the QR code holds: the link with #field=CODE (and #lang= of a language besides English), or the bare code without an address. */
export function qrText(address: string, code: string, language = 'en'): string {
    if (address === '')
        return code;
    return `${address.split('#')[0]}#${language === 'en' ? '' : `lang=${language}&`}field=${code}`;
}

function qrSymbol(text: string): SVGSVGElement {
    const qr = qrcode(0, 'M');
    qr.addData(text, 'Byte');
    qr.make();
    const count = qr.getModuleCount();
    const size = count + 2 * QuietZone;
    const root = document.createElementNS(SvgNs, 'svg');
    root.setAttribute('viewBox', `0 0 ${size} ${size}`);
    root.setAttribute('shape-rendering', 'crispEdges');
    root.setAttribute('role', 'img');
    root.setAttribute('aria-label', t('Projector', 'QR code: %1').replace('%1', () => text));
    root.setAttribute('class', 'projector-qr');
    let path = '';
    for (let row = 0; row < count; ++row) {
        for (let col = 0; col < count; ++col) {
            if (qr.isDark(row, col))
                path += `M${col + QuietZone} ${row + QuietZone}h1v1h-1z`;
        }
    }
    const background = document.createElementNS(SvgNs, 'rect');
    background.setAttribute('width', String(size));
    background.setAttribute('height', String(size));
    background.setAttribute('fill', '#fff');
    const modules = document.createElementNS(SvgNs, 'path');
    modules.setAttribute('d', path);
    modules.setAttribute('fill', '#000');
    root.append(background, modules);
    return root;
}

/**
 * The code as large letters in the face's own glyphs: a mark drawn over a zero that already
 * carries a dot or a slash blurs into a blot from the back of the room, and a code never holds
 * the letter O (typed, it counts as 0).
 */
function codeLetters(code: string): HTMLElement {
    // A screen reader spells the code out, symbol by symbol.
    const spoken = el('span', { class: 'visually-hidden' }, t('Projector', 'Field code %1').replace('%1', () => code.split('').join(' ')));
    const letters = el('span', { class: 'projector-letters', 'aria-hidden': 'true' }, code);
    return el('p', { id: 'ProjectorCode', class: 'projector-code' }, spoken, letters);
}

export class ProjectorView {
    readonly root: HTMLElement;
    private readonly content = el('div', { class: 'projector-content' });
    private returnFocus: HTMLElement | null = null;
    private shown: { code: string; picture: Picture } | null = null;

    constructor(private readonly settings: Settings) {
        const close = el('button', { type: 'button', id: 'ProjectorClose', class: 'projector-close' }, t('Projector', 'Close'));
        close.addEventListener('click', () => this.hide());
        this.root = el('section', { id: 'ProjectorForm', class: 'projector', role: 'dialog', 'aria-modal': 'true',
            'aria-label': t('Projector', 'Field code for the class'), hidden: '' }, this.content, close);
        this.root.addEventListener('keydown', (event) => {
            if (event.key === 'Escape') {
                event.stopPropagation();
                this.hide();
            }
        });
        document.body.append(this.root);
    }

    get visible(): boolean {
        return !this.root.hidden;
    }

    show(code: string, picture: Picture): void {
        this.shown = { code, picture };
        this.render();
        if (!this.visible)
            this.returnFocus = document.activeElement as HTMLElement | null;
        this.root.hidden = false;
        this.root.querySelector<HTMLElement>('#ProjectorClose')?.focus();
    }

    hide(): void {
        if (!this.visible)
            return;
        this.root.hidden = true;
        (this.returnFocus ?? document.getElementById('Button1'))?.focus();
    }

    private render(): void {
        if (this.shown === null)
            return;
        const { code, picture } = this.shown;
        const address = pageAddress(this.settings, location);
        const text = qrText(address, code, currentLanguage());
        const meadow = pictureCanvas(picture, t('Projector', 'The meadow of field %1').replace('%1', () => code));
        meadow.classList.add('projector-meadow');
        const link = el('p', { id: 'ProjectorLink', class: 'projector-link' }, address === '' ? noAddressHint() : text);
        const input = el('input', { id: 'ProjectorAddress', type: 'url', size: '50', spellcheck: 'false',
            placeholder: 'https://school.example/flitta.html' });
        input.value = this.settings.readString(ClassPageAddressKey, '');
        const save = el('button', { type: 'button', id: 'ProjectorSaveAddress' }, t('Projector', 'Use This Address'));
        const error = el('span', { class: 'code-message', role: 'alert' });
        save.addEventListener('click', () => {
            try {
                this.settings.writeString(ClassPageAddressKey, input.value.trim());
                this.render();
                this.root.querySelector<HTMLElement>('#ProjectorAddress')?.focus();
            } catch (e) {
                error.textContent = `${e instanceof Error ? e.message : String(e)}.`;
            }
        });
        const setting = el('div', { class: 'projector-setting' },
            el('label', { for: 'ProjectorAddress' }, t('Projector', 'Published address of flitta.html:')), input, save, error);
        this.content.replaceChildren(codeLetters(code),
            el('div', { class: 'projector-pictures' }, meadow, qrSymbol(text)), link, setting);
    }
}
