// SPDX-License-Identifier: GPL-3.0-or-later
// A short note that a command did its work (or could not), shown for a few seconds and
// said by screen readers, for commands whose effect is otherwise invisible.
import { el } from './dialogs';
import { counted, t } from './i18n';

const ShownMs = 4000;

export class StatusNote {
    readonly element: HTMLElement;
    private timer: ReturnType<typeof setTimeout> | null = null;

    constructor(id: string) {
        this.element = el('p', { id, class: 'status-note', role: 'status', 'aria-live': 'polite' });
        this.element.hidden = true;
    }

    show(text: string): void {
        if (this.timer !== null)
            clearTimeout(this.timer);
        // Emptied first, so the same text twice is said twice.
        this.element.textContent = '';
        this.element.hidden = false;
        this.element.textContent = text;
        this.timer = setTimeout(() => {
            this.timer = null;
            this.element.hidden = true;
            this.element.textContent = '';
        }, ShownMs);
    }
}

/** What Foraging Data says it did. */
export function logCopiedText(copied: boolean, lines: number): string {
    if (!copied)
        return t('Page', 'The browser refused the clipboard: select the log and copy it');
    return counted(lines, 'Foraging Data copied (1 line)', t('Page', 'Foraging Data copied (%n lines)', undefined, lines));
}
