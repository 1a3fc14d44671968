// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard cursor moves between flowers by their centre points, as on the desktop.
//
// A flower lies in an arrow's direction when its centre lies in the closed quarter-plane
// (a 90 degree cone) opening in that direction from the cursor flower's centre: for Right,
// dx > 0 and |dy| <= dx; for Left, dx < 0 and |dy| <= -dx; for Down (y grows downwards),
// dy > 0 and |dx| <= dy; for Up, dy < 0 and |dx| <= -dy. Of the flowers in the cone the
// nearest by Euclidean distance wins, a tie going to the lower flower number.

export type CursorDirection = 'Left' | 'Right' | 'Up' | 'Down';

export interface FieldPoint {
    x: number;
    y: number;
}

function inCone(from: FieldPoint, to: FieldPoint, direction: CursorDirection): boolean {
    const dx = to.x - from.x;
    const dy = to.y - from.y;
    switch (direction) {
    case 'Right':
        return dx > 0 && Math.abs(dy) <= dx;
    case 'Left':
        return dx < 0 && Math.abs(dy) <= -dx;
    case 'Down':
        return dy > 0 && Math.abs(dx) <= dy;
    case 'Up':
        return dy < 0 && Math.abs(dx) <= -dy;
    }
}

function squaredDistance(a: FieldPoint, b: FieldPoint): number {
    return (b.x - a.x) ** 2 + (b.y - a.y) ** 2;
}

/** centres[k - 1] is flower k's centre; the flower an arrow moves to from `from`, 0 for none. */
export function flowerInDirection(centres: readonly FieldPoint[], from: number, direction: CursorDirection): number {
    if (from < 1 || from > centres.length)
        return 0;
    const origin = centres[from - 1];
    let best = 0;
    let bestDistance = 0;
    centres.forEach((centre, i) => {
        if (!inCone(origin, centre, direction))
            return;
        const distance = squaredDistance(origin, centre);
        // Strictly nearer only: the lower number keeps a tie.
        if (best === 0 || distance < bestDistance) {
            best = i + 1;
            bestDistance = distance;
        }
    });
    return best;
}

/** The flower whose centre is nearest the point, a tie going to the lower number; 0 for none. */
export function flowerNearest(centres: readonly FieldPoint[], point: FieldPoint): number {
    let best = 0;
    let bestDistance = 0;
    centres.forEach((centre, i) => {
        const distance = squaredDistance(point, centre);
        if (best === 0 || distance < bestDistance) {
            best = i + 1;
            bestDistance = distance;
        }
    });
    return best;
}
