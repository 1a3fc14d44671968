// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The bee: not a picture but two fixed tables of coloured pixels around its anchor, one
// for each wing frame, painted one pixel at a time by whoever shows the field.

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
