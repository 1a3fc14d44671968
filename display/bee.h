// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// 0 selects the folded wings, any other value the spread wings. 0 whenever the bee is
// at rest; only the flight changes it.
extern int32_t WingFrame;

constexpr int BeeBodyPixels = 70;
constexpr int BeeWingPixels = 34;
constexpr int BeePixelCount = BeeBodyPixels + BeeWingPixels;

// One sprite pixel, relative to the bee's anchor (BeeX, BeeY).
struct BeePixel
{
    int32_t dx = 0;
    int32_t dy = 0;
    uint32_t colour = 0;
};
using BeeFrame = std::array<BeePixel, BeePixelCount>;

// The frame that a WingFrame value selects, in painting order: body, then wings.
const BeeFrame &BeeFrameFor(int32_t wingFrame);

// Paints the selected frame at (BeeX, BeeY), one pixel at a time.
void DrawBee();
// Paints exactly the selected frame's positions in the field colour, reading nothing
// from the picture; it undoes the DrawBee made with the same anchor and frame.
void EraseBee();
