// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bee.h"

#include "core/colours.h"

#include <string_view>

namespace {

// Adding these to a table's column and row index gives the pixel's offset from the anchor: column
// 0, row 0 becomes (-1, -2), and column 15, row 15 becomes (14, 13).
constexpr int32_t FirstColumn = -1; // dx of the first letter of a row
constexpr int32_t FirstRow = -2;    // dy of the first row
// Each frame table has 16 rows of 16 letters, and framePixels refuses a row of any other width.
constexpr int SpriteSide = 16;

using FrameRows = std::array<std::string_view, SpriteSide>;

// K black, M maroon, Y yellow, W white wing, '.' untouched.
// Columns dx -1 to 14, left to right; rows dy -2 to 13, top to bottom.
constexpr FrameRows FoldedWings = {
    ".....K....K.....", // -2
    "......K..K......", // -1
    ".......KK.......", //  0
    ".....KKKKKK.....", //  1
    "......KMMK......", //  2
    ".......KK.......", //  3
    "...W..KKKK..W...", //  4
    "..WWWKMMMMKWWW..", //  5
    "..WWWKMMMMKWWW..", //  6
    "..WWWKKMMKKWWW..", //  7
    "..WW.KYYYYK.WW..", //  8
    "..WW.KKKKKK.WW..", //  9
    "..WW.KKKKKK.WW..", // 10
    "..W..KMMMMK..W..", // 11
    "......KYYK......", // 12
    ".......KK.......", // 13
};

// This table has the same rows as FoldedWings, with the W letters spread wider. Like FoldedWings,
// it must hold exactly BeeBodyPixels non-W letters and BeeWingPixels W letters, or framePixels
// stops the build.
constexpr FrameRows SpreadWings = {
    ".....K....K.....", // -2
    "......K..K......", // -1
    ".......KK.......", //  0
    ".....KKKKKK.....", //  1
    "......KMMK......", //  2
    ".......KK.......", //  3
    "...WW.KKKK.WW...", //  4
    "..WWWKMMMMKWWW..", //  5
    ".WWWWKMMMMKWWWW.", //  6
    ".WWW.KKMMKK.WWW.", //  7
    "WWW..KYYYYK..WWW", //  8
    "WW...KKKKKK...WW", //  9
    ".....KKKKKK.....", // 10
    ".....KMMMMK.....", // 11
    "......KYYK......", // 12
    ".......KK.......", // 13
};

// Only K, M, Y and W have a colour. The '.' letter is skipped by framePixels before this is
// called.
constexpr uint32_t colourOf(char letter)
{
    switch (letter) {
    case 'K':
        return clBlack;
    case 'M':
        return clMaroon;
    case 'Y':
        return clYellow;
    case 'W':
        return clWhite;
    }
    // Both frames are built in constant evaluation, so reaching a throw makes Frame0 or Frame1
    // non-constant, and a stray letter fails the build instead of the run.
    throw "unknown letter in a bee frame"; // stops the build
}

// Body pixels first, then the white wing pixels, each group row by row.
constexpr BeeFrame framePixels(const FrameRows &rows)
{
    BeeFrame pixels{};
    // Two write positions fill one array. Body pixels go to indices 0 to 69 and wing pixels to 70
    // to 103, so painting in array order draws the wings over the body.
    int body = 0;
    int wing = BeeBodyPixels;
    for (int row = 0; row < SpriteSide; ++row) {
        if (rows[row].size() != SpriteSide)
            throw "a bee frame row has the wrong width";
        for (int column = 0; column < SpriteSide; ++column) {
            const char letter = rows[row][column];
            if (letter == '.')
                continue;
            // For example, the 'K' at row 0, column 5 of FoldedWings becomes the pixel (4, -2,
            // clBlack).
            const BeePixel pixel{column + FirstColumn, row + FirstRow, colourOf(letter)};
            if (letter == 'W') {
                if (wing == BeePixelCount)
                    throw "a bee frame has too many wing pixels";
                pixels[wing++] = pixel;
            } else {
                if (body == BeeBodyPixels)
                    throw "a bee frame has too many body pixels";
                pixels[body++] = pixel;
            }
        }
    }
    // Each counter must end exactly at the end of its group. A table with fewer letters than the
    // constants would leave zeroed pixels behind, so it also fails the build.
    if (body != BeeBodyPixels || wing != BeePixelCount)
        throw "a bee frame has too few pixels";
    return pixels;
}

// Both frames are computed at compile time. At run time BeeFrameFor only picks one of them.
constexpr BeeFrame Frame0 = framePixels(FoldedWings);
constexpr BeeFrame Frame1 = framePixels(SpreadWings);

} // namespace

const BeeFrame &BeeFrameFor(int32_t wingFrame)
{
    // Any wing frame other than 0 selects the spread wings, including negative values.
    return wingFrame == 0 ? Frame0 : Frame1;
}
