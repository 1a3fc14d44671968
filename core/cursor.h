// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meadow.h"

#include <cstdint>
#include <vector>

// The keyboard cursor on the field moves between flowers by their centre points.
//
// A flower lies in an arrow's direction when its centre lies in the closed quarter-plane
// (a 90 degree cone) opening in that direction from the cursor flower's centre: for Right,
// dx > 0 and |dy| <= dx; for Left, dx < 0 and |dy| <= -dx; for Down (y grows downwards),
// dy > 0 and |dx| <= dy; for Up, dy < 0 and |dx| <= -dy. A centre exactly on a diagonal
// lies in both cones; a centre on the cursor's own centre lies in none. Of the flowers in
// the cone the nearest by Euclidean distance wins, a tie going to the lower flower number.

enum class CursorDirection { Left, Right, Up, Down };

struct FieldPoint
{
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const FieldPoint &) const = default;
};

// centres[k - 1] is the centre point of flower k. The flower the arrow moves to from flower
// `from` (1-based), or 0 when no flower lies in that direction.
int32_t FlowerInDirection(const std::vector<FieldPoint> &centres, int32_t from, CursorDirection direction);

// The flower whose centre is nearest the point, a tie going to the lower number; 0 when
// there are no flowers.
int32_t FlowerNearest(const std::vector<FieldPoint> &centres, FieldPoint point);

// The centre points of the meadow's flowers; empty before the first layout.
std::vector<FieldPoint> LayoutCentres(const Meadow &meadow);
