// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard cursor's moves on a hand-made meadow, as the desktop's cursor moves: the
// quarter-plane of each arrow, the nearest flower in it, ties to the lower number, no move
// where nothing lies.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { transformSync } from 'esbuild';

const source = readFileSync(new URL('../src/cursor.ts', import.meta.url), 'utf8');
const { code } = transformSync(source, { loader: 'ts', format: 'esm' });
const { flowerInDirection, flowerNearest } = await import(`data:text/javascript;base64,${Buffer.from(code).toString('base64')}`);

// Centre points; flower k is entry k - 1.
//
//            4 (100, 40)
//     5 (60, 60)
//            1 (100,100)      2 (150,100)
//  6 (30,110)                3 (140,130)
//            7 (100,200)
const Meadow = [
    { x: 100, y: 100 }, { x: 150, y: 100 }, { x: 140, y: 130 }, { x: 100, y: 40 }, { x: 60, y: 60 }, { x: 30, y: 110 }, { x: 100, y: 200 },
];

test('an arrow moves to the nearest flower in its quarter-plane', () => {
    const moves = [
        ['two at the same distance: the lower number', 1, 'Right', 2],
        ['a centre on the diagonal lies in the up cone, nearer than the one straight up', 1, 'Up', 5],
        ['the same diagonal centre lies in the left cone too', 1, 'Left', 5],
        ['a flower off to the side beyond 45 degrees is not below', 1, 'Down', 7],
        ['nothing below the lowest flower', 7, 'Down', 0],
        ['nothing right of the rightmost flower', 2, 'Right', 0],
        ['slightly up still counts as right', 6, 'Right', 1],
        ['steeply up and a little right is up', 3, 'Up', 2],
        ['of two to the right, the nearer wins though it lies off the axis', 5, 'Right', 4],
        ['from the top flower down: the diagonal one lies left of it, not below', 4, 'Down', 1],
        ['a cursor outside the meadow moves nowhere', 0, 'Right', 0],
        ['a cursor past the last flower moves nowhere', 8, 'Left', 0],
    ];
    for (const [why, from, direction, to] of moves)
        assert.equal(flowerInDirection(Meadow, from, direction), to, why);
});

test('the flower nearest a point ties to the lower number', () => {
    assert.equal(flowerNearest(Meadow, { x: 125, y: 100 }), 1); // 1 and 2 both 25 away
    assert.equal(flowerNearest(Meadow, { x: 140, y: 131 }), 3);
    assert.equal(flowerNearest(Meadow, { x: 0, y: 0 }), 5);
    assert.equal(flowerNearest([], { x: 0, y: 0 }), 0);
});
