// SPDX-License-Identifier: GPL-3.0-or-later
// The bee: two wing frames of single pixels around its anchor, painted straight into the
// field picture. Rows are dy -2 to 13, columns dx -1 to 14; the anchor itself is never
// painted.
import { colourNumber, clLime, Pixel, Raster } from './raster';

const FoldedWings = [
    '.....K....K.....', // -2
    '......K..K......', // -1
    '.......KK.......', //  0
    '.....KKKKKK.....', //  1
    '......KMMK......', //  2
    '.......KK.......', //  3
    '...W..KKKK..W...', //  4
    '..WWWKMMMMKWWW..', //  5
    '..WWWKMMMMKWWW..', //  6
    '..WWWKKMMKKWWW..', //  7
    '..WW.KYYYYK.WW..', //  8
    '..WW.KKKKKK.WW..', //  9
    '..WW.KKKKKK.WW..', // 10
    '..W..KMMMMK..W..', // 11
    '......KYYK......', // 12
    '.......KK.......', // 13
];

const SpreadWings = [
    '.....K....K.....', // -2
    '......K..K......', // -1
    '.......KK.......', //  0
    '.....KKKKKK.....', //  1
    '......KMMK......', //  2
    '.......KK.......', //  3
    '...WW.KKKK.WW...', //  4
    '..WWWKMMMMKWWW..', //  5
    '.WWWWKMMMMKWWWW.', //  6
    '.WWW.KKMMKK.WWW.', //  7
    'WWW..KYYYYK..WWW', //  8
    'WW...KKKKKK...WW', //  9
    '.....KKKKKK.....', // 10
    '.....KMMMMK.....', // 11
    '......KYYK......', // 12
    '.......KK.......', // 13
];

const FirstRow = -2;
const FirstColumn = -1;
const BeePixelCount = 104;

const Colours: Record<string, number> = {
    K: 0x000000, // clBlack
    M: 0x000080, // clMaroon
    Y: 0x00ffff, // clYellow
    W: 0xffffff, // clWhite
};

interface BeePixel {
    dx: number;
    dy: number;
    pixel: Pixel;
}

function framePixels(rows: readonly string[]): BeePixel[] {
    const body: BeePixel[] = [];
    const wings: BeePixel[] = [];
    rows.forEach((row, r) => {
        [...row].forEach((letter, c) => {
            if (letter === '.')
                return;
            const colour = Colours[letter];
            if (colour === undefined)
                throw new Error(`unknown letter ${letter} in a bee frame`);
            const entry = { dx: c + FirstColumn, dy: r + FirstRow, pixel: colourNumber(colour) };
            (letter === 'W' ? wings : body).push(entry);
        });
    });
    const pixels = [...body, ...wings];
    if (pixels.length !== BeePixelCount)
        throw new Error('a bee frame has the wrong number of pixels');
    return pixels;
}

const Frames = [framePixels(FoldedWings), framePixels(SpreadWings)];
const FieldColour = colourNumber(clLime);

/** Frame 0 is the folded wings; any other value the spread wings. */
function frameFor(wingFrame: number): BeePixel[] {
    return Frames[wingFrame === 0 ? 0 : 1];
}

export function drawBee(raster: Raster, x: number, y: number, wingFrame: number): void {
    for (const p of frameFor(wingFrame))
        raster.setPixel(x + p.dx, y + p.dy, p.pixel);
}

/** Paints exactly the frame's positions in the field colour, reading nothing. */
export function eraseBee(raster: Raster, x: number, y: number, wingFrame: number): void {
    for (const p of frameFor(wingFrame))
        raster.setPixel(x + p.dx, y + p.dy, FieldColour);
}
