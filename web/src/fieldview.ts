// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the field picture on a 500 by 500 canvas, repainting only what changed, and
// carries the keyboard cursor: while the canvas has the focus, the arrow keys move it
// between flowers, Home puts it on the flower nearest the bee, and Enter or Space press
// the cursor flower's centre point as the pointer would. The cursor is drawn over the
// picture only while the field has the focus, never into the picture.
import type { CursorDirection, FieldPoint } from './core';
import { Raster } from './raster';
import { t } from './i18n';

export const noFlowerName = () => t('Main', 'Meadow, no flowers yet: press Reset to begin');
export const fieldDescription = () => t('Main', 'Arrow keys choose a flower, Home the flower nearest the bee, Enter or Space visits it');

// The cursor frame lies this far outside the flower's box, in two contrasting rings, so it
// shows on the lime field and on every species' colours.
const CursorMargin = 2;
const CursorRingWidth = 2;

export interface FieldHost {
    /** Flower k's corner at corners()[k - 1]; empty before the first layout. */
    corners(): FieldPoint[];
    /** A flower's hit box runs from its corner to corner + flowerBox. */
    readonly flowerBox: number;
    /** The flower an arrow moves the cursor to from flower `from`, 0 for none. */
    cursorMove(from: number, direction: CursorDirection): number;
    /** The flower nearest the bee, 0 before the first layout. */
    flowerNearestBee(): number;
    /** What a screen reader hears for flower k. */
    flowerName(k: number): string;
    /** A press on flower k's centre point, as the pointer would press it. */
    pressFlower(k: number): void;
    /** A press on the field, in field coordinates. */
    press(x: number, y: number): void;
    /** Says the text to a screen reader. */
    announce(text: string): void;
}

interface Rect {
    x: number;
    y: number;
    w: number;
    h: number;
}

const Arrows: Record<string, CursorDirection> = {
    ArrowLeft: 'Left',
    ArrowRight: 'Right',
    ArrowUp: 'Up',
    ArrowDown: 'Down',
};

export class FieldView {
    private readonly context: CanvasRenderingContext2D;
    private cursorFlower = 0;
    private drawnCursor: Rect | null = null;

    constructor(readonly canvas: HTMLCanvasElement, private readonly raster: Raster, private readonly host: FieldHost) {
        // Low-latency drawing: the steps of a flight reach the screen without a full frame each.
        const context = canvas.getContext('2d', { alpha: false, desynchronized: true });
        if (context === null)
            throw new Error(t('Page', 'This browser cannot draw on a canvas'));
        this.context = context;
        this.context.imageSmoothingEnabled = false;
        canvas.setAttribute('aria-label', noFlowerName());
        // A press does not take the focus, so pointer play leaves it where it was.
        canvas.addEventListener('pointerdown', (event) => {
            event.preventDefault();
            const rect = canvas.getBoundingClientRect();
            const x = Math.floor(((event.clientX - rect.left) * raster.width) / rect.width);
            const y = Math.floor(((event.clientY - rect.top) * raster.height) / rect.height);
            if (x >= 0 && y >= 0 && x < raster.width && y < raster.height)
                host.press(x, y);
        });
        canvas.addEventListener('contextmenu', (event) => event.preventDefault());
        canvas.addEventListener('keydown', (event) => this.key(event));
        canvas.addEventListener('focus', () => {
            this.refreshName();
            this.showCursor();
        });
        canvas.addEventListener('blur', () => this.showCursor());
        this.repaint();
    }

    get cursor(): number {
        return this.cursorFlower;
    }

    /** Puts what changed in the picture on the canvas. */
    repaint(): void {
        const changed = this.raster.takeChanged();
        if (changed === null)
            return;
        const rect = { x: changed.left, y: changed.top, w: changed.right - changed.left, h: changed.bottom - changed.top };
        this.put(rect);
        if (this.drawnCursor !== null && overlaps(rect, this.drawnCursor))
            this.drawCursor(this.drawnCursor);
    }

    /** A new meadow: the cursor to the flower nearest the bee. */
    newLayout(): void {
        this.placeCursorNearBee();
    }

    placeCursorNearBee(): void {
        this.moveCursor(this.host.flowerNearestBee());
    }

    /** The cursor's flower afresh as the field's accessible name: rewards and the bee's place change. */
    refreshName(): void {
        const name = this.cursorFlower !== 0 && this.host.corners().length > 0
            ? this.host.flowerName(this.cursorFlower)
            : noFlowerName();
        if (this.canvas.getAttribute('aria-label') !== name)
            this.canvas.setAttribute('aria-label', name);
    }

    private key(event: KeyboardEvent): void {
        const laidOut = this.host.corners().length > 0;
        const direction = Arrows[event.key];
        if (direction !== undefined) {
            // Before the first layout there is nothing to move to.
            if (laidOut) {
                if (this.cursorFlower === 0)
                    this.placeCursorNearBee();
                else {
                    const next = this.host.cursorMove(this.cursorFlower, direction);
                    if (next !== 0)
                        this.moveCursor(next);
                }
            }
        } else if (event.key === 'Home') {
            this.placeCursorNearBee();
        } else if (event.key === 'Enter' || event.key === ' ') {
            // Kept here, so Enter never reaches the window's default button instead.
            if (event.repeat) {
                event.preventDefault();
                return;
            }
            if (this.cursorFlower !== 0 && laidOut)
                this.host.pressFlower(this.cursorFlower);
        } else {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
        // The chosen flower is said as well as named: a name change alone is not heard everywhere.
        if (direction !== undefined || event.key === 'Home')
            this.host.announce(this.canvas.getAttribute('aria-label') ?? '');
    }

    private moveCursor(flower: number): void {
        if (flower !== this.cursorFlower) {
            this.cursorFlower = flower;
            this.showCursor();
        }
        this.refreshName();
    }

    private cursorRect(): Rect | null {
        if (this.cursorFlower === 0)
            return null;
        const corners = this.host.corners();
        if (corners.length < this.cursorFlower)
            return null;
        const corner = corners[this.cursorFlower - 1];
        const grow = CursorMargin + CursorRingWidth;
        const side = this.host.flowerBox + 1 + 2 * grow;
        return { x: corner.x - grow, y: corner.y - grow, w: side, h: side };
    }

    private showCursor(): void {
        if (this.drawnCursor !== null) {
            this.put(this.drawnCursor);
            this.drawnCursor = null;
        }
        const rect = document.activeElement === this.canvas ? this.cursorRect() : null;
        if (rect !== null) {
            this.drawCursor(rect);
            this.drawnCursor = rect;
        }
    }

    private drawCursor(outer: Rect): void {
        const c = this.context;
        const ring = (r: Rect, colour: string) => {
            c.fillStyle = colour;
            c.fillRect(r.x, r.y, r.w, CursorRingWidth);
            c.fillRect(r.x, r.y + r.h - CursorRingWidth, r.w, CursorRingWidth);
            c.fillRect(r.x, r.y + CursorRingWidth, CursorRingWidth, r.h - 2 * CursorRingWidth);
            c.fillRect(r.x + r.w - CursorRingWidth, r.y + CursorRingWidth, CursorRingWidth, r.h - 2 * CursorRingWidth);
        };
        const w = CursorRingWidth;
        ring(outer, '#000000');
        ring({ x: outer.x + w, y: outer.y + w, w: outer.w - 2 * w, h: outer.h - 2 * w }, '#ffffff');
    }

    private put(rect: Rect): void {
        const x = Math.max(0, rect.x);
        const y = Math.max(0, rect.y);
        const right = Math.min(this.raster.width, rect.x + rect.w);
        const bottom = Math.min(this.raster.height, rect.y + rect.h);
        if (x >= right || y >= bottom)
            return;
        // Only the changed rectangle is handed over: a flight step changes a few hundred pixels.
        const width = right - x;
        const part = new ImageData(width, bottom - y);
        const to = new Uint32Array(part.data.buffer);
        for (let row = y; row < bottom; ++row) {
            const from = row * this.raster.width + x;
            to.set(this.raster.pixels.subarray(from, from + width), (row - y) * width);
        }
        this.context.putImageData(part, x, y);
    }
}

function overlaps(a: Rect, b: Rect): boolean {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
