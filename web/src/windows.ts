// SPDX-License-Identifier: GPL-3.0-or-later
// The About, Help, option and Play Field Code windows: modeless, shown or raised by their
// commands, hidden by OK, Cancel, their close button or Escape.
import type { FlittaCore } from './core';
import { el, messageBox, PageWindow } from './dialogs';
import type { Picture } from './raster';
import { Settings } from './settings';
import { t } from './i18n';

export function pictureCanvas(picture: Picture, label: string): HTMLCanvasElement {
    const canvas = el('canvas', { width: String(picture.width), height: String(picture.height), role: 'img', 'aria-label': label });
    const context = canvas.getContext('2d');
    context?.putImageData(new ImageData(new Uint8ClampedArray(picture.pixels.slice().buffer), picture.width, picture.height), 0, 0);
    return canvas;
}

function button(caption: string, description?: string): HTMLButtonElement {
    const b = el('button', { type: 'button' }, caption);
    if (description !== undefined)
        b.setAttribute('aria-description', description);
    return b;
}

export class AboutWindow extends PageWindow {
    constructor(title: Picture) {
        super('Form2', t('About', 'About Flitta'));
        const picture = pictureCanvas(title, t('About', 'Flitta title picture'));
        picture.setAttribute('aria-description', t('About', 'A bee flying over a meadow of the six flower species'));
        picture.className = 'about-picture';
        const ok = button(t('About', 'OK'), t('About', 'Close the About window'));
        ok.addEventListener('click', () => this.hide());
        this.body.classList.add('about');
        this.body.append(picture, el('div', { class: 'about-ok' }, ok));
    }
}

// One entry, as on the desktop: each line of the box ends in \n, the empty ones part its paragraphs.
const helpText = () => t('Help', 'Click the reset button to bring up the flower screen after starting the program\n'
    + 'and to reset the program at the end of a run.\n'
    + '\n'
    + 'You can visit up to 15 flowers per run. \n'
    + '\n'
    + 'The point of the program is to maximize reward while minimizing cost  (distance traveled).\n'
    + '\n'
    + 'Click the Foraging Data button to copy the data into the Windows clipboard.\n'
    + 'This can then be pasted into a spreadsheet such as Excel or a word processor application.\n'
    + '\n'
    + 'See legend below for reward listing per flower.');

// In the legend's two columns of three: picture, caption, and where they sit.
const legendEntries = (): ReadonlyArray<[string, string, string, number, number]> => [
    ['legend1.png', t('Help', 'Azalea picture'), t('Help', 'Azalea - 1'), 16, 16],
    ['legend2.png', t('Help', 'Poppy picture'), t('Help', 'Poppy - 3'), 16, 56],
    ['legend3.png', t('Help', 'Daisy picture'), t('Help', 'Daisy - 8'), 16, 96],
    ['legend4.png', t('Help', 'Orchid picture'), t('Help', 'Orchid - 5'), 304, 16],
    ['legend5.png', t('Help', 'Rose picture'), t('Help', 'Rose - 7'), 304, 56],
    ['legend6.png', t('Help', 'Camelia picture'), t('Help', 'Camelia - 10'), 304, 96],
];

export class HelpWindow extends PageWindow {
    constructor(legendPictures: Record<string, string>) {
        super('Form3', t('Help', 'Flitta Help'));
        const ok = button(t('Help', 'OK'), t('Help', 'Close the Help window'));
        ok.className = 'help-ok';
        ok.addEventListener('click', () => this.hide());
        const memo = el('textarea', { class: 'help-text', readonly: '', 'aria-label': t('Help', 'Help text'), rows: '11' });
        memo.value = helpText();
        const legend = el('div', { class: 'legend', role: 'group', 'aria-label': t('Help', 'Legend of the flowers and their rewards') });
        for (const [file, alt, caption, left, top] of legendEntries()) {
            legend.append(
                el('img', { src: legendPictures[file] ?? '', alt, style: `left:${left}px;top:${top}px` }),
                el('span', { class: 'legend-caption', style: `left:${left + 40}px;top:${top}px` }, caption));
        }
        this.body.classList.add('help');
        // OK first in tab order, as on the desktop.
        this.body.append(ok, memo, legend);
    }
}

interface OptionBox {
    key: string;
    caption: string;
    box: HTMLInputElement;
}

function optionBox(id: string, key: string, caption: string): OptionBox {
    const box = el('input', { type: 'checkbox', id });
    return { key, caption, box };
}

/** Sound Options and Data Display Options: the boxes show the stored options, OK stores them. */
export class OptionsWindow extends PageWindow {
    private readonly boxes: OptionBox[];

    constructor(id: string, caption: string, panelName: string, boxes: OptionBox[], note: string | null,
                private readonly settings: Settings, private readonly confirmed: (values: boolean[]) => void,
                descriptions: [string, string]) {
        super(id, caption);
        this.boxes = boxes;
        const panel = el('fieldset', { class: 'options-panel' }, el('legend', { class: 'visually-hidden' }, panelName));
        for (const { box, caption: text } of boxes)
            panel.append(el('div', { class: 'option' }, box, el('label', { for: box.id }, text)));
        const cancel = button(t('Options', 'Cancel'), descriptions[0]);
        const ok = button(t('Options', 'OK'), descriptions[1]);
        cancel.addEventListener('click', () => this.hide());
        ok.addEventListener('click', () => void this.store());
        this.body.classList.add('options');
        this.body.append(panel);
        if (note !== null)
            this.body.append(el('p', { class: 'options-note' }, note));
        this.body.append(el('div', { class: 'options-buttons' }, cancel, ok));
    }

    /** Refilled from the stored options every time the command is chosen. */
    open(): void {
        for (const { key, box } of this.boxes)
            box.checked = this.settings.readBool(key, true);
        this.showOrRaise(this.boxes[0].box);
    }

    private async store(): Promise<void> {
        const values = this.boxes.map(({ box }) => box.checked);
        this.confirmed(values);
        try {
            for (const { key, box } of this.boxes)
                this.settings.writeBool(key, box.checked);
        } catch (e) {
            await messageBox(`${e instanceof Error ? e.message : String(e)}.`);
            return;
        }
        this.hide();
    }
}

export function soundOptions(settings: Settings, confirmed: (values: boolean[]) => void): OptionsWindow {
    return new OptionsWindow('Form5', t('Options', 'Flitta - Sound Options'), t('Options', 'Sounds'), [
        optionBox('Form5-CheckBox1', 'PlayOpeningSound', t('Options', 'Play sound on startup')),
        optionBox('Form5-CheckBox2', 'PlaySoundAfter15', t('Options', 'Play sound on 15th flower visit')),
        optionBox('Form5-CheckBox3', 'PlayRandomSounds', t('Options', 'Random sounds on flower visit')),
    ], null, settings, confirmed,
    [t('Options', 'Close without saving the sound options'), t('Options', 'Save the sound options and close')]);
}

export function dataDisplayOptions(settings: Settings): OptionsWindow {
    return new OptionsWindow('Form6', t('Options', 'Flitta - Data Display Options'), t('Options', 'Data display'), [
        optionBox('Form6-CheckBox1', 'CostBenefitOption', t('Options', 'Display  reward/cost ratio information')),
        optionBox('Form6-CheckBox2', 'DisplaySummaryInfo', t('Options', 'Display summary information')),
    ], t('Options', 'Changes do not go into effect until program reset or restart'), settings, () => undefined,
    [t('Options', 'Close without saving the data display options'), t('Options', 'Save the data display options and close')]);
}

export class FieldCodeWindow extends PageWindow {
    private readonly input: HTMLInputElement;
    private readonly message: HTMLElement;

    constructor(private readonly core: FlittaCore, private readonly accepted: (code: string) => void) {
        super('FieldCodeForm', t('FieldCode', 'Flitta - Field Code'));
        this.input = el('input', { id: 'CodeEdit', type: 'text', maxlength: '40', autocomplete: 'off', spellcheck: 'false' });
        this.message = el('p', { id: 'MessageLabel', class: 'code-message', role: 'alert' });
        const ok = button(t('FieldCode', 'OK'));
        const cancel = button(t('FieldCode', 'Cancel'));
        const form = el('form', { class: 'code-form' },
            el('label', { for: 'CodeEdit' }, t('FieldCode', 'Type the field code of the meadow to play (for example 2000-001T):')),
            this.input, this.message, el('div', { class: 'options-buttons' }, ok, cancel));
        form.addEventListener('submit', (event) => {
            event.preventDefault();
            this.okClick();
        });
        ok.type = 'submit';
        cancel.addEventListener('click', () => this.hide());
        this.body.append(form);
    }

    open(): void {
        if (!this.visible) {
            this.input.value = '';
            this.message.textContent = '';
        }
        this.showOrRaise(this.input);
    }

    private okClick(): void {
        const reading = this.core.decodeFieldCode(this.input.value);
        if (!reading.ok) {
            this.message.textContent = reading.message;
            this.input.focus();
            this.input.select();
            return;
        }
        this.hide();
        this.accepted(this.core.encodeFieldCode({ seed: reading.seed, rules: reading.rules }));
    }
}
