// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard cursor's moves on a hand-made meadow: the quarter-plane of each arrow,
// the nearest flower in it, ties to the lower number, and no move where nothing lies.
#include "core/cursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Centre points; flower k is entry k - 1.
//
//            4 (100, 40)
//     5 (60, 60)
//            1 (100,100)      2 (150,100)
//  6 (30,110)                3 (140,130)
//            7 (100,200)
const std::vector<FieldPoint> Centres{
    {100, 100}, {150, 100}, {140, 130}, {100, 40}, {60, 60}, {30, 110}, {100, 200},
};

struct Move
{
    const char *why;
    int32_t from;
    CursorDirection direction;
    int32_t to;
};

const Move Moves[] = {
    {"two at the same distance: the lower number", 1, CursorDirection::Right, 2},
    {"a centre on the diagonal lies in the up cone, nearer than the one straight up", 1, CursorDirection::Up, 5},
    {"the same diagonal centre lies in the left cone too", 1, CursorDirection::Left, 5},
    {"a flower off to the side beyond 45 degrees is not below", 1, CursorDirection::Down, 7},
    {"nothing below the lowest flower", 7, CursorDirection::Down, 0},
    {"nothing right of the rightmost flower", 2, CursorDirection::Right, 0},
    {"slightly up still counts as right", 6, CursorDirection::Right, 1},
    {"steeply up and a little right is up", 3, CursorDirection::Up, 2},
    {"of two to the right, the nearer wins though it lies off the axis", 5, CursorDirection::Right, 4},
    {"from the top flower down: the diagonal one lies left of it, not below", 4, CursorDirection::Down, 1},
    {"a cursor outside the meadow moves nowhere", 0, CursorDirection::Right, 0},
    {"a cursor past the last flower moves nowhere", 8, CursorDirection::Left, 0},
};

} // namespace

TEST(FlowerCursorTest, ArrowMovesToTheNearestFlowerInItsQuarterPlane)
{
    for (const Move &move : Moves)
        EXPECT_EQ(FlowerInDirection(Centres, move.from, move.direction), move.to) << move.why;
}

TEST(FlowerCursorTest, EveryOtherFlowerLiesInSomeArrowsQuarterPlane)
{
    // The four closed cones cover the plane: from any flower some arrow has a target.
    for (int32_t from = 1; from <= static_cast<int32_t>(Centres.size()); ++from) {
        int32_t directions = 0;
        for (CursorDirection d :
             {CursorDirection::Left, CursorDirection::Right, CursorDirection::Up, CursorDirection::Down})
            directions += FlowerInDirection(Centres, from, d) != 0 ? 1 : 0;
        EXPECT_GE(directions, 1) << "flower " << from;
    }
}

TEST(FlowerCursorTest, NearestFlowerToAPointTiesToTheLowerNumber)
{
    EXPECT_EQ(FlowerNearest(Centres, {125, 100}), 1); // 1 and 2 both 25 away
    EXPECT_EQ(FlowerNearest(Centres, {140, 131}), 3);
    EXPECT_EQ(FlowerNearest(Centres, {0, 0}), 5);
    EXPECT_EQ(FlowerNearest({}, {0, 0}), 0);
}
