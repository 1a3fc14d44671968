// SPDX-License-Identifier: GPL-3.0-or-later
// The bee: the core's two wing frames of single pixels around its anchor, painted straight
// into the field picture.
import type { FlittaCore } from './core';
import { colourNumber, clLime, Pixel, Raster } from './raster';

interface BeePixel {
    dx: number;
    dy: number;
    pixel: Pixel;
}

// The frames as the core gives them, read once per module.
const frames = new WeakMap<FlittaCore, BeePixel[][]>();
const FieldColour = colourNumber(clLime);

/** Frame 0 is the folded wings; any other value the spread wings. */
function frameFor(core: FlittaCore, wingFrame: number): BeePixel[] {
    let known = frames.get(core);
    if (known === undefined) {
        known = [0, 1].map((frame) => core.beeFrame(frame).map((p) => ({ dx: p.dx, dy: p.dy, pixel: colourNumber(p.colour) })));
        frames.set(core, known);
    }
    return known[wingFrame === 0 ? 0 : 1];
}

export function drawBee(core: FlittaCore, raster: Raster, x: number, y: number, wingFrame: number): void {
    for (const p of frameFor(core, wingFrame))
        raster.setPixel(x + p.dx, y + p.dy, p.pixel);
}

/** Paints exactly the frame's positions in the field colour, reading nothing. */
export function eraseBee(core: FlittaCore, raster: Raster, x: number, y: number, wingFrame: number): void {
    for (const p of frameFor(core, wingFrame))
        raster.setPixel(x + p.dx, y + p.dy, FieldColour);
}
