// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cursor.h"

#include <cstdlib>

namespace {

// Both coordinates are widened to 64 bits before subtracting, so neither the difference of two
// int32 values nor its square can overflow. The squared distance orders candidates the same way as
// the Euclidean distance, so no square root is needed.
int64_t squaredDistance(FieldPoint a, FieldPoint b)
{
    const int64_t dx = static_cast<int64_t>(b.x) - a.x;
    const int64_t dy = static_cast<int64_t>(b.y) - a.y;
    return dx * dx + dy * dy;
}

// The cone test is closed, so a diagonal offset such as (3, 3) passes both Right and Down. A zero
// offset fails the strict sign test of every direction, which keeps the origin flower out of its
// own cones.
bool inCone(FieldPoint from, FieldPoint to, CursorDirection direction)
{
    const int64_t dx = static_cast<int64_t>(to.x) - from.x;
    const int64_t dy = static_cast<int64_t>(to.y) - from.y;
    switch (direction) {
    case CursorDirection::Right:
        return dx > 0 && std::llabs(dy) <= dx;
    case CursorDirection::Left:
        return dx < 0 && std::llabs(dy) <= -dx;
    case CursorDirection::Down:
        return dy > 0 && std::llabs(dx) <= dy;
    case CursorDirection::Up:
        return dy < 0 && std::llabs(dx) <= -dy;
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

} // namespace

int32_t FlowerInDirection(const std::vector<FieldPoint> &centres, int32_t from, CursorDirection direction)
{
    // The flower number is 1-based, so 0, a negative number or one past the end returns 0, the
    // same answer as an empty direction. An empty centres list also ends here.
    if (from < 1 || static_cast<size_t>(from) > centres.size())
        return 0;
    const FieldPoint origin = centres[static_cast<size_t>(from - 1)];
    int32_t best = 0;
    int64_t bestDistance = 0;
    // Worked example with centres (0,0), (10,0), (10,5), moving Right from flower 1: flower 2 is
    // at squared distance 100 and flower 3 at 125 (|5| <= 10 keeps it in the cone), so the result
    // is 2.
    for (size_t i = 0; i < centres.size(); ++i) {
        if (!inCone(origin, centres[i], direction))
            continue;
        const int64_t distance = squaredDistance(origin, centres[i]);
        // Strictly nearer only: the lower number keeps a tie.
        if (best == 0 || distance < bestDistance) {
            best = static_cast<int32_t>(i + 1);
            bestDistance = distance;
        }
    }
    return best;
}

// Unlike FlowerInDirection there is no cone and no excluded origin, so a point exactly on a centre
// returns that flower.
int32_t FlowerNearest(const std::vector<FieldPoint> &centres, FieldPoint point)
{
    int32_t best = 0;
    int64_t bestDistance = 0;
    for (size_t i = 0; i < centres.size(); ++i) {
        const int64_t distance = squaredDistance(point, centres[i]);
        // best == 0 means no candidate yet, so the first flower is always taken and an empty list
        // returns 0.
        if (best == 0 || distance < bestDistance) {
            best = static_cast<int32_t>(i + 1);
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<FieldPoint> LayoutCentres(const Meadow &meadow)
{
    std::vector<FieldPoint> centres;
    // Before the first run start the meadow is empty: there is no flower to move to.
    centres.reserve(meadow.flowers.size());
    for (const flower &f : meadow.flowers)
        centres.push_back({f.centreX(), f.centreY()});
    return centres;
}
