// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "core/cursor.h"

class FieldPicture;
struct GameState;

constexpr int BeeBodyPixels = 70;
constexpr int BeeWingPixels = 34;
constexpr int BeePixelCount = BeeBodyPixels + BeeWingPixels;

// One sprite pixel, relative to the bee's anchor.
struct BeePixel
{
    int32_t dx = 0;
    int32_t dy = 0;
    uint32_t colour = 0;
};
using BeeFrame = std::array<BeePixel, BeePixelCount>;

// The frame that a WingFrame value selects, in painting order: body, then wings. 0 selects
// the folded wings (the bee at rest), any other value the spread wings.
const BeeFrame &BeeFrameFor(int32_t wingFrame);

// Paints the frame a WingFrame value selects at the anchor, one pixel at a time.
void DrawBee(FieldPicture &picture, FieldPoint anchor, int32_t wingFrame);
// Paints exactly the selected frame's positions in the field colour, reading nothing
// from the picture; it undoes the DrawBee made with the same anchor and frame.
void EraseBee(FieldPicture &picture, FieldPoint anchor, int32_t wingFrame);
// The game's bee as it is now: at the play's anchor in the play's wing frame.
void DrawBee(GameState &game);
