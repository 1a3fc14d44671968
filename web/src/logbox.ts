// SPDX-License-Identifier: GPL-3.0-or-later
// The run log box and the totals under it. The log's lines live here and nowhere else;
// the clipboard gets them with CR LF after every line, the last one included.
import type { FlittaCore } from '../core/flittacore';
import { t } from './i18n';
export const startLine = () => t('Main', 'Click the Reset button to begin.');
const LineEnd = '\r\n';

/** The log's tab stop, in CSS pixels, for the chosen language's column texts in the log's font. */
export function logTabStop(core: FlittaCore, font: string): number {
    const context = document.createElement('canvas').getContext('2d');
    if (context === null)
        return core.logTabStop(0);
    context.font = font;
    return core.logTabStop(Math.max(0, ...core.logColumnTexts().map((text) => context.measureText(text).width)));
}

export class LogBox {
    private lines: string[] = [];

    constructor(private readonly element: HTMLElement) {}

    reset(first: string): void {
        this.lines = [first];
        this.show();
    }

    append(...lines: string[]): void {
        this.lines.push(...lines);
        this.show();
        this.element.scrollTop = this.element.scrollHeight;
    }

    /** The log exactly as Foraging Data copies it. */
    text(): string {
        return this.lines.map((line) => line + LineEnd).join('');
    }

    private show(): void {
        this.element.textContent = this.lines.join('\n');
    }
}

export interface TotalsLabels {
    Label2: HTMLElement; // total cost
    Label4: HTMLElement; // total reward
    Label5: HTMLElement; // "Ratio:"
    Label6: HTMLElement; // the ratio
}

export function setRatioEnabled(labels: TotalsLabels, enabled: boolean): void {
    for (const label of [labels.Label5, labels.Label6]) {
        label.classList.toggle('greyed', !enabled);
        if (enabled)
            label.removeAttribute('aria-disabled');
        else
            label.setAttribute('aria-disabled', 'true');
    }
}

export function resetTotals(labels: TotalsLabels, costBenefit: boolean): void {
    labels.Label2.textContent = '0';
    labels.Label4.textContent = '0';
    labels.Label6.textContent = '0';
    setRatioEnabled(labels, costBenefit);
}

/** Put on the clipboard as plain text, exactly; false when the browser refuses. */
export async function copyText(text: string): Promise<boolean> {
    // A copy event carries the text as given, CR LF included, within the press that asked.
    let copied = false;
    const listener = (event: ClipboardEvent) => {
        if (event.clipboardData) {
            event.clipboardData.setData('text/plain', text);
            event.preventDefault();
            copied = true;
        }
    };
    document.addEventListener('copy', listener);
    try {
        copied = document.execCommand('copy') && copied;
    } catch {
        copied = false;
    } finally {
        document.removeEventListener('copy', listener);
    }
    if (copied)
        return true;
    try {
        await navigator.clipboard.writeText(text);
        return true;
    } catch {
        return false;
    }
}
