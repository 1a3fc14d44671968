// SPDX-License-Identifier: GPL-3.0-or-later
// What the page uses of the DOM that the oldest engines it runs on (Safari 13, iPadOS 13)
// lack, added before anything else runs. The dialogs' fallback lives in dialogs.ts.

if (typeof Element.prototype.replaceChildren !== 'function') {
    // Safari before 14.
    Element.prototype.replaceChildren = function replaceChildren(this: Element, ...nodes: (Node | string)[]): void {
        while (this.lastChild !== null)
            this.removeChild(this.lastChild);
        this.append(...nodes);
    };
}

export {};
