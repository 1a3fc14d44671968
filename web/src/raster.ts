// SPDX-License-Identifier: GPL-3.0-or-later
// The field picture as the desktop keeps it: a raster of opaque pixels that the game paints
// into (flower pictures, the bee's single pixels), shown on a canvas one changed
// rectangle at a time.

/** An opaque colour as the canvas stores it: bytes R, G, B, A in memory order. */
export type Pixel = number;

export function rgb(red: number, green: number, blue: number): Pixel {
    return ((0xff << 24) | (blue << 16) | (green << 8) | red) >>> 0;
}

/** A colour number of the desktop's kind, 0x00BBGGRR (low byte red). */
export function colourNumber(colour: number): Pixel {
    return rgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

export const clLime = 0x00ff00;

export interface Picture {
    readonly width: number;
    readonly height: number;
    readonly pixels: Uint32Array<ArrayBuffer>;
}

interface Rect {
    left: number;
    top: number;
    right: number; // exclusive
    bottom: number; // exclusive
}

export class Raster implements Picture {
    readonly pixels: Uint32Array<ArrayBuffer>;
    private changed: Rect | null = null;

    constructor(readonly width: number, readonly height: number) {
        this.pixels = new Uint32Array(width * height);
        this.fill(colourNumber(clLime));
    }

    fill(pixel: Pixel): void {
        this.pixels.fill(pixel);
        this.note(0, 0, this.width, this.height);
    }

    /** A position outside the picture is ignored. */
    setPixel(x: number, y: number, pixel: Pixel): void {
        if (x < 0 || y < 0 || x >= this.width || y >= this.height)
            return;
        this.pixels[y * this.width + x] = pixel;
        this.note(x, y, x + 1, y + 1);
    }

    getPixel(x: number, y: number): Pixel {
        return this.pixels[y * this.width + x];
    }

    /** Copies the whole picture opaque, its top-left corner at (x, y), cut at the edges. */
    drawPicture(x: number, y: number, picture: Picture): void {
        const left = Math.max(x, 0);
        const top = Math.max(y, 0);
        const right = Math.min(x + picture.width, this.width);
        const bottom = Math.min(y + picture.height, this.height);
        if (left >= right || top >= bottom)
            return;
        for (let row = top; row < bottom; ++row) {
            const from = (row - y) * picture.width + (left - x);
            this.pixels.set(picture.pixels.subarray(from, from + (right - left)), row * this.width + left);
        }
        this.note(left, top, right, bottom);
    }

    /** The picture laid on lime, as the desktop loads a field picture. */
    load(picture: Picture): void {
        this.fill(colourNumber(clLime));
        this.drawPicture(0, 0, picture);
    }

    copy(): Picture {
        return { width: this.width, height: this.height, pixels: this.pixels.slice() };
    }

    /** The rectangle changed since the last call, or null. */
    takeChanged(): Rect | null {
        const changed = this.changed;
        this.changed = null;
        return changed;
    }

    private note(left: number, top: number, right: number, bottom: number): void {
        const c = this.changed;
        if (c === null) {
            this.changed = { left, top, right, bottom };
            return;
        }
        c.left = Math.min(c.left, left);
        c.top = Math.min(c.top, top);
        c.right = Math.max(c.right, right);
        c.bottom = Math.max(c.bottom, bottom);
    }
}
