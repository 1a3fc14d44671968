// SPDX-License-Identifier: GPL-3.0-or-later
// The page's windows: modeless panels that stand over the page as the desktop's windows
// do (shown, raised, hidden; dragged by their caption), and modal message boxes.
import { t } from './i18n';

export const ApplicationTitle = 'Flitta';

let topLayer = 10;
let windowCount = 0;
const shownWindows = new Set<PageWindow>();

// A tablet turned round, or a window made smaller: the windows shown come back into the view.
window.addEventListener('resize', () => {
    for (const shown of shownWindows)
        shown.keepInView();
});

export function el<K extends keyof HTMLElementTagNameMap>(
    tag: K, attributes: Record<string, string> = {}, ...children: (Node | string)[]): HTMLElementTagNameMap[K] {
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) {
        if (name === 'class')
            element.className = value;
        else
            element.setAttribute(name, value);
    }
    element.append(...children);
    return element;
}

/** A modeless window: hidden until shown, hidden again by its close button or Escape. */
export class PageWindow {
    readonly root: HTMLElement;
    readonly body: HTMLElement;
    private placed = false;
    onHide: (() => void) | null = null;

    constructor(id: string, caption: string, options: { width?: number } = {}) {
        const titleId = `${id}-caption`;
        ++windowCount;
        const close = el('button', { class: 'window-close', type: 'button', 'aria-label': t('Page', 'Close') }, '\u00d7');
        const title = el('div', { class: 'window-caption' }, el('h2', { id: titleId }, caption), close);
        this.body = el('div', { class: 'window-body' });
        this.root = el('section', { id, class: 'window', role: 'dialog', 'aria-modal': 'false', 'aria-labelledby': titleId, hidden: '' },
            title, this.body);
        if (options.width !== undefined)
            this.root.style.width = `${options.width}px`;
        close.addEventListener('click', () => this.hide());
        this.root.addEventListener('keydown', (event) => {
            if (event.key === 'Escape') {
                event.stopPropagation();
                this.hide();
            }
        });
        this.root.addEventListener('pointerdown', () => this.raise(), true);
        dragBy(title, this.root);
        document.body.append(this.root);
    }

    get visible(): boolean {
        return !this.root.hidden;
    }

    /** Shown, or brought to the front when it is; the first control takes the focus. */
    showOrRaise(focus?: HTMLElement): void {
        if (!this.visible) {
            this.root.hidden = false;
            if (!this.placed) {
                this.placed = true;
                const rect = this.root.getBoundingClientRect();
                const at = this.firstPlace(rect);
                this.root.style.left = `${at.left + window.scrollX}px`;
                this.root.style.top = `${at.top + window.scrollY}px`;
            }
        }
        shownWindows.add(this);
        this.raise();
        (focus ?? this.root.querySelector<HTMLElement>('button:not(.window-close), input, select, textarea'))?.focus();
    }

    /** Where the window goes when first shown: the middle of the view. */
    protected firstPlace(rect: DOMRect): { left: number; top: number } {
        return { left: Math.max(0, (window.innerWidth - rect.width) / 2), top: Math.max(0, (window.innerHeight - rect.height) / 2) };
    }

    hide(): void {
        if (!this.visible)
            return;
        const hadFocus = this.root.contains(document.activeElement);
        this.root.hidden = true;
        shownWindows.delete(this);
        this.onHide?.();
        if (hadFocus)
            document.getElementById('Button1')?.focus();
    }

    /** Moved back so that its caption and close button are inside the view. */
    keepInView(): void {
        // The layout view's size: a tablet's page zoomed out by a window too wide has a larger innerWidth.
        const view = document.documentElement;
        const rect = this.root.getBoundingClientRect();
        const left = Math.max(0, Math.min(rect.left, view.clientWidth - rect.width));
        const top = Math.max(0, Math.min(rect.top, view.clientHeight - rect.height));
        if (left !== rect.left || top !== rect.top) {
            this.root.style.left = `${left + window.scrollX}px`;
            this.root.style.top = `${top + window.scrollY}px`;
        }
    }

    raise(): void {
        this.root.style.zIndex = String(++topLayer);
    }
}

function dragBy(handle: HTMLElement, moved: HTMLElement): void {
    handle.addEventListener('pointerdown', (event) => {
        if ((event.target as HTMLElement).closest('button'))
            return;
        const startX = event.clientX - moved.offsetLeft;
        const startY = event.clientY - moved.offsetTop;
        handle.setPointerCapture(event.pointerId);
        // Kept inside the page's view: beyond it, a tablet would zoom the whole page out.
        const move = (e: PointerEvent) => {
            const right = document.documentElement.clientWidth + window.scrollX - moved.offsetWidth;
            moved.style.left = `${Math.max(0, Math.min(e.clientX - startX, right))}px`;
            moved.style.top = `${Math.max(0, e.clientY - startY)}px`;
        };
        const up = () => {
            handle.removeEventListener('pointermove', move);
            handle.removeEventListener('pointerup', up);
        };
        handle.addEventListener('pointermove', move);
        handle.addEventListener('pointerup', up);
    });
}

const Focusable = 'button, input, select, textarea, [tabindex]:not([tabindex="-1"])';

/**
 * Shows a box modally: the engine's own modal dialog, or, where it has none (iPadOS
 * before 15.4), a box over a backdrop that keeps the focus and sends "cancel" on Escape.
 * The returned function closes it.
 */
export function showModal(box: HTMLElement): () => void {
    const dialog = box as HTMLDialogElement;
    if (typeof dialog.showModal === 'function') {
        dialog.showModal();
        return () => dialog.close();
    }
    const backdrop = el('div', { class: 'modal-backdrop' });
    box.classList.add('modal-fallback');
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    box.setAttribute('open', '');
    const keys = (event: KeyboardEvent) => {
        if (event.key === 'Escape') {
            event.preventDefault();
            event.stopPropagation();
            box.dispatchEvent(new Event('cancel', { cancelable: true }));
        } else if (event.key === 'Tab') {
            const controls = [...box.querySelectorAll<HTMLElement>(Focusable)];
            if (controls.length === 0)
                return;
            const at = controls.indexOf(document.activeElement as HTMLElement);
            const next = event.shiftKey ? (at <= 0 ? controls.length - 1 : at - 1) : (at + 1) % controls.length;
            event.preventDefault();
            controls[next].focus();
        }
    };
    // Focus that leaves the box (a tap on the page behind the backdrop) comes back.
    const keepFocus = (event: FocusEvent) => {
        if (!box.contains(event.target as Node))
            box.querySelector<HTMLElement>(Focusable)?.focus();
    };
    box.addEventListener('keydown', keys);
    document.addEventListener('focusin', keepFocus);
    box.before(backdrop);
    return () => {
        document.removeEventListener('focusin', keepFocus);
        box.removeEventListener('keydown', keys);
        box.removeAttribute('open');
        backdrop.remove();
    };
}

/** A modal box with the text and an OK button; resolves once it is closed. */
export function messageBox(text: string, caption = ApplicationTitle): Promise<void> {
    return new Promise((resolve) => {
        const ok = el('button', { type: 'button', class: 'box-button' }, t('Main', 'OK'));
        const textId = `box-text-${++windowCount}`;
        const captionId = `box-caption-${windowCount}`;
        const box = el('dialog', { class: 'message-box', 'aria-labelledby': captionId, 'aria-describedby': textId },
            el('div', { class: 'window-caption' }, el('h2', { id: captionId }, caption)),
            el('p', { id: textId, class: 'box-text' }, text),
            el('div', { class: 'box-buttons' }, ok));
        const returnFocus = document.activeElement as HTMLElement | null;
        let close = () => undefined as void;
        const done = () => {
            close();
            box.remove();
            returnFocus?.focus();
            resolve();
        };
        ok.addEventListener('click', done);
        box.addEventListener('cancel', (event) => {
            event.preventDefault();
            done();
        });
        document.body.append(box);
        close = showModal(box);
        ok.focus();
    });
}

/** A modal box asking for one line of text; null when cancelled. */
export function askText(caption: string, prompt: string, initial: string): Promise<string | null> {
    return new Promise((resolve) => {
        const inputId = `ask-input-${++windowCount}`;
        const captionId = `ask-caption-${windowCount}`;
        const input = el('input', { id: inputId, type: 'text', maxlength: '200' });
        input.value = initial;
        const ok = el('button', { type: 'submit', class: 'box-button' }, t('Main', 'OK'));
        const cancel = el('button', { type: 'button', class: 'box-button' }, t('Main', 'Cancel'));
        const form = el('form', { method: 'dialog' },
            el('label', { for: inputId }, prompt), input, el('div', { class: 'box-buttons' }, ok, cancel));
        const box = el('dialog', { class: 'message-box', 'aria-labelledby': captionId },
            el('div', { class: 'window-caption' }, el('h2', { id: captionId }, caption)), form);
        const returnFocus = document.activeElement as HTMLElement | null;
        let close = () => undefined as void;
        const done = (value: string | null) => {
            close();
            box.remove();
            returnFocus?.focus();
            resolve(value);
        };
        form.addEventListener('submit', (event) => {
            event.preventDefault();
            done(input.value);
        });
        cancel.addEventListener('click', () => done(null));
        box.addEventListener('cancel', (event) => {
            event.preventDefault();
            done(null);
        });
        document.body.append(box);
        close = showModal(box);
        input.focus();
        input.select();
    });
}
