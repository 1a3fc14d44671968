// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: File, Options, Meadow, Help, worked by pointer (a tap opens a menu and a
// second tap chooses) and by keys (arrows, Enter, Space, Escape; F10 reaches the bar).
import { el } from './dialogs';
import { t } from './i18n';

export interface MenuEntry {
    id: string;
    caption: string;
    action: () => void;
    separatorBefore?: boolean;
    enabled?: boolean;
}

export interface MenuDefinition {
    id: string;
    caption: string;
    items: MenuEntry[];
}

interface OpenMenu {
    top: HTMLButtonElement;
    list: HTMLElement;
    items: HTMLElement[];
}

export class MenuBar {
    readonly root: HTMLElement;
    private readonly tops: HTMLButtonElement[] = [];
    private readonly lists: HTMLElement[] = [];
    private readonly itemsOf: HTMLElement[][] = [];
    private readonly byId = new Map<string, HTMLElement>();
    private open: OpenMenu | null = null;

    constructor(menus: MenuDefinition[]) {
        this.root = el('nav', { id: 'MainMenu1', 'aria-label': t('Page', 'Menu bar') });
        const bar = el('ul', { role: 'menubar', 'aria-label': t('Page', 'Menu bar'), class: 'menubar' });
        menus.forEach((menu, m) => {
            const top = el('button', { type: 'button', id: menu.id, role: 'menuitem', 'aria-haspopup': 'menu', 'aria-expanded': 'false', tabindex: m === 0 ? '0' : '-1' }, menu.caption);
            const list = el('ul', { role: 'menu', class: 'menu', 'aria-label': menu.caption, hidden: '' });
            const items: HTMLElement[] = [];
            for (const entry of menu.items) {
                if (entry.separatorBefore)
                    list.append(el('li', { role: 'separator', class: 'menu-separator' }));
                const item = el('li', { role: 'menuitem', id: entry.id, tabindex: '-1', class: 'menu-item' }, entry.caption);
                if (entry.enabled === false)
                    item.setAttribute('aria-disabled', 'true');
                item.addEventListener('click', () => this.choose(item, entry.action));
                item.addEventListener('keydown', (event) => {
                    if (event.key === 'Enter' || event.key === ' ') {
                        event.preventDefault();
                        this.choose(item, entry.action);
                    }
                });
                list.append(item);
                items.push(item);
                this.byId.set(entry.id, item);
            }
            top.addEventListener('click', () => (this.open?.top === top ? this.close(true) : this.show(m, false)));
            top.addEventListener('pointerenter', () => {
                if (this.open !== null && this.open.top !== top)
                    this.show(m, false);
            });
            bar.append(el('li', { role: 'none', class: 'menubar-entry' }, top, list));
            this.tops.push(top);
            this.lists.push(list);
            this.itemsOf.push(items);
        });
        bar.addEventListener('keydown', (event) => this.key(event));
        document.addEventListener('pointerdown', (event) => {
            if (this.open !== null && !this.root.contains(event.target as Node))
                this.close(false);
        });
        document.addEventListener('keydown', (event) => {
            if (event.key === 'F10') {
                event.preventDefault();
                this.tops[0].focus();
            }
        });
        this.root.append(bar);
    }

    setEnabled(id: string, enabled: boolean): void {
        const item = this.byId.get(id);
        if (item === undefined)
            return;
        if (enabled)
            item.removeAttribute('aria-disabled');
        else
            item.setAttribute('aria-disabled', 'true');
    }

    isEnabled(id: string): boolean {
        return this.byId.get(id)?.getAttribute('aria-disabled') !== 'true';
    }

    private choose(item: HTMLElement, action: () => void): void {
        if (item.getAttribute('aria-disabled') === 'true')
            return;
        this.close(false);
        action();
    }

    private show(m: number, focusFirst: boolean): void {
        this.close(false);
        const top = this.tops[m];
        const list = this.lists[m];
        list.hidden = false;
        top.setAttribute('aria-expanded', 'true');
        this.open = { top, list, items: this.itemsOf[m] };
        this.rove(m);
        if (focusFirst)
            this.focusItem(0, 1);
        else
            top.focus();
    }

    private close(focusTop: boolean): void {
        if (this.open === null)
            return;
        const { top, list } = this.open;
        list.hidden = true;
        top.setAttribute('aria-expanded', 'false');
        this.open = null;
        if (focusTop)
            top.focus();
    }

    private rove(m: number): void {
        this.tops.forEach((top, i) => top.setAttribute('tabindex', i === m ? '0' : '-1'));
    }

    private focusItem(from: number, step: number): void {
        const items = this.open?.items ?? [];
        for (let n = 0, i = from; n < items.length; ++n, i = (i + step + items.length) % items.length) {
            if (items[i].getAttribute('aria-disabled') !== 'true') {
                items[i].focus();
                return;
            }
        }
    }

    private key(event: KeyboardEvent): void {
        const target = event.target as HTMLElement;
        const m = this.tops.indexOf(target as HTMLButtonElement);
        const inMenu = this.open !== null && this.open.items.includes(target);
        const current = m >= 0 ? m : this.open ? this.tops.indexOf(this.open.top) : -1;
        const across = (step: number) => {
            const next = (current + step + this.tops.length) % this.tops.length;
            if (this.open !== null)
                this.show(next, inMenu);
            else {
                this.rove(next);
                this.tops[next].focus();
            }
        };
        switch (event.key) {
        case 'ArrowRight':
            across(1);
            break;
        case 'ArrowLeft':
            across(-1);
            break;
        case 'ArrowDown':
            if (m >= 0)
                this.show(m, true);
            else if (inMenu && this.open)
                this.focusItem((this.open.items.indexOf(target) + 1) % this.open.items.length, 1);
            break;
        case 'ArrowUp':
            if (inMenu && this.open)
                this.focusItem((this.open.items.indexOf(target) - 1 + this.open.items.length) % this.open.items.length, -1);
            break;
        case 'Enter':
        case ' ':
            if (m >= 0)
                this.show(m, true);
            else
                return;
            break;
        case 'Escape':
            this.close(true);
            break;
        case 'Tab':
            this.close(false);
            return;
        default:
            return;
        }
        event.preventDefault();
    }
}
