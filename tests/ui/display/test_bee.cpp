// SPDX-License-Identifier: GPL-3.0-or-later
// The bee sprite: its two wing frames as painted into the field, erasing, clipping.
#include "tests/ui/display/displayfixture.h"

#include <algorithm>
#include <climits>
#include <set>

namespace {

using Offsets = std::set<std::pair<int, int>>;

// Every offset a frame paints, from (-1, -2) to (14, 13), lands inside the 500-pixel field from
// here, so tests at this anchor see the whole sprite without clipping.
constexpr QPoint Anchor{100, 100};

// What the sprite painted, read back from the field as offsets from the anchor.
Offsets paintedOffsets(const GameState &game, uint32_t colour, QPoint anchor = Anchor)
{
    // A set of (dx, dy) pairs ordered by dx, then dy, so two sets compare equal exactly when the
    // same positions were painted, whatever order the pixels were found in.
    Offsets offsets;
    for (const QPoint &p : pixelsOf(game, colour))
        offsets.emplace(p.x() - anchor.x(), p.y() - anchor.y());
    return offsets;
}

Offsets allPainted(const GameState &game, QPoint anchor = Anchor)
{
    Offsets all;
    // A pixel holds one colour, so these four sets never overlap and the merged size is the number
    // of sprite pixels painted; lime is left out because it is both the background and what
    // erasing writes.
    for (uint32_t colour : {clBlack, clMaroon, clYellow, clWhite})
        all.merge(paintedOffsets(game, colour, anchor));
    return all;
}

// The wing positions that only one frame paints: what tells the folded wings from the spread ones.
const Offsets OnlyFolded = {{3, 7},  {10, 7},  {2, 8},  {11, 8},  {1, 9},  {2, 9},  {11, 9},
                            {12, 9}, {1, 10},  {2, 10}, {11, 10}, {12, 10}, {1, 11}, {12, 11}};
// Each list has 14 positions, mirrored about the line between columns 6 and 7 (dx against 13 -
// dx); only the spread wings reach columns -1 and 14.
const Offsets OnlySpread = {{3, 4},  {10, 4},  {0, 6},  {13, 6},  {0, 7},  {13, 7},  {-1, 8},
                            {0, 8},  {13, 8},  {14, 8}, {-1, 9},  {0, 9},  {13, 9},  {14, 9}};

class BeeTest : public DisplayTest
{
protected:
    void drawAt(QPoint anchor, int32_t frame)
    {
        // Kept so that eraseAt works at the same place; eraseAt reads it and does not take an
        // anchor of its own.
        m_anchor = {anchor.x(), anchor.y()};
        DrawBee(game.fieldPicture, m_anchor, frame);
    }
    // Erases at the anchor drawn at last.
    void eraseAt(int32_t frame) { EraseBee(game.fieldPicture, m_anchor, frame); }

    FieldPoint m_anchor;
};

// Each test runs once with the folded frame (0) and once with the spread frame (1).
class BeeFrameTest : public BeeTest, public ::testing::WithParamInterface<int32_t>
{
};

// The four counts sum to 104: 70 body pixels (black, maroon and yellow) and 34 white wing pixels;
// the lime check shows every other field pixel stayed untouched.
TEST_P(BeeFrameTest, FrameHas48Black16Maroon6Yellow34WhitePixels)
{
    drawAt(Anchor, GetParam());
    EXPECT_EQ(paintedOffsets(game, clBlack).size(), 48u);
    EXPECT_EQ(paintedOffsets(game, clMaroon).size(), 16u);
    EXPECT_EQ(paintedOffsets(game, clYellow).size(), 6u);
    EXPECT_EQ(paintedOffsets(game, clWhite).size(), 34u);
    EXPECT_EQ(pixelsOf(game, clLime).size(), size_t{FieldSize} * FieldSize - BeePixelCount);
}

// Offset dx is compared with 13 - dx across the spread frame's whole box, so an unmatched pixel or
// colour on either side fails; each pair is checked twice, once from each side.
TEST_P(BeeFrameTest, FrameIsItsOwnMirrorImageBetweenColumnsSixAndSeven)
{
    drawAt(Anchor, GetParam());
    for (int dy = -2; dy <= 13; ++dy)
        for (int dx = -1; dx <= 14; ++dx)
            EXPECT_EQ(fieldAt(game, Anchor.x() + dx, Anchor.y() + dy), fieldAt(game, Anchor.x() + 13 - dx, Anchor.y() + dy))
                << "dx " << dx << " dy " << dy;
}

// Black, maroon and yellow together make the body; all of it sits in the six columns 4 to 9 and
// covers all 16 rows from -2 to 13, the rows of the sprite box as well.
TEST_P(BeeFrameTest, BodyKeepsToColumnsFourToNineAndFillsEveryRow)
{
    drawAt(Anchor, GetParam());
    Offsets body = paintedOffsets(game, clBlack);
    body.merge(paintedOffsets(game, clMaroon));
    body.merge(paintedOffsets(game, clYellow));
    EXPECT_EQ(body.size(), size_t{BeeBodyPixels});
    std::set<int> rows;
    for (const auto &[dx, dy] : body) {
        EXPECT_TRUE(dx >= 4 && dx <= 9) << "dx " << dx;
        rows.insert(dy);
    }
    EXPECT_EQ(rows, (std::set<int>{-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

// Reads the frame table directly: white entries come only after the first BeeBodyPixels entries,
// and those body entries equal frame 0's, so the two frames differ only in their wing entries.
TEST_P(BeeFrameTest, PaintsTheBodyFirstThenTheWings)
{
    const BeeFrame &frame = BeeFrameFor(GetParam());
    for (int i = 0; i < BeePixelCount; ++i)
        EXPECT_EQ(frame[i].colour == clWhite, i >= BeeBodyPixels) << "pixel " << i;
    // The body is common to both frames, pixel for pixel.
    for (int i = 0; i < BeeBodyPixels; ++i) {
        EXPECT_EQ(frame[i].dx, BeeFrameFor(0)[i].dx);
        EXPECT_EQ(frame[i].dy, BeeFrameFor(0)[i].dy);
        EXPECT_EQ(frame[i].colour, BeeFrameFor(0)[i].colour);
    }
}

// A background other than lime tells erased pixels from untouched ones: erasing writes lime at
// exactly the drawn positions instead of restoring what lay beneath, and leaves every other pixel
// of this colour.
TEST_P(BeeFrameTest, EraseRightAfterDrawTurnsExactlyTheFramesPositionsLime)
{
    constexpr uint32_t Meadow = 0x3070A0;
    game.fieldPicture.FillField(Meadow);
    drawAt(Anchor, GetParam());
    const Offsets drawn = allPainted(game);
    ASSERT_EQ(drawn.size(), size_t{BeePixelCount});
    eraseAt(GetParam());
    EXPECT_EQ(paintedOffsets(game, clLime), drawn);
    EXPECT_EQ(pixelsOf(game, Meadow).size(), size_t{FieldSize} * FieldSize - BeePixelCount);
}

// Holds because the fixture's field starts lime, the colour erasing leaves, so the redraw lands on
// the same background as the first draw.
TEST_P(BeeFrameTest, DrawEraseDrawGivesTheSamePictureAsOneDraw)
{
    drawAt(Anchor, GetParam());
    const QImage once = game.fieldPicture.image().copy();
    eraseAt(GetParam());
    drawAt(Anchor, GetParam());
    EXPECT_EQ(game.fieldPicture.image(), once);
}

// One notice for the draw and one for the erase, each the box of that frame only: frame 0 covers
// offsets (1, -2) to (12, 13), frame 1 offsets (-1, -2) to (14, 13).
TEST_P(BeeFrameTest, DrawingAnnouncesOneRectangleAroundTheSprite)
{
    std::vector<QRect> notices;
    const FieldWatch watch(game.fieldPicture, [&](const QRect &changed) { notices.push_back(changed); });
    drawAt(Anchor, GetParam());
    eraseAt(GetParam());
    const QRect box = GetParam() == 0 ? QRect(Anchor + QPoint(1, -2), QSize(12, 16))
                                      : QRect(Anchor + QPoint(-1, -2), QSize(16, 16));
    EXPECT_EQ(notices, (std::vector<QRect>{box, box}));
}

INSTANTIATE_TEST_SUITE_P(BothFrames, BeeFrameTest, ::testing::Values(0, 1));

// Absolute pixels at anchor (100, 100): (104, 98) is offset (4, -2). The lime points are offsets
// (0, 0), (3, 4), (-1, 8) and (14, 9); the last three are painted white by the spread frame, as
// the next test shows.
TEST_F(BeeTest, FoldedFrameAtAnchor100PaintsTheListedPixels)
{
    drawAt(Anchor, 0);
    EXPECT_TRUE(fieldIs(game, 104, 98, clBlack));
    EXPECT_TRUE(fieldIs(game, 109, 98, clBlack));
    EXPECT_TRUE(fieldIs(game, 106, 102, clMaroon));
    EXPECT_TRUE(fieldIs(game, 105, 108, clYellow));
    EXPECT_TRUE(fieldIs(game, 102, 104, clWhite));
    EXPECT_TRUE(fieldIs(game, 111, 104, clWhite));
    for (const QPoint &untouched : {QPoint(100, 100), QPoint(103, 104), QPoint(99, 108), QPoint(114, 109)})
        EXPECT_TRUE(fieldIs(game, untouched.x(), untouched.y(), clLime)) << untouched.x() << "," << untouched.y();
}

TEST_F(BeeTest, SpreadFrameAtAnchor100AlsoPaintsItsOuterWingPixels)
{
    drawAt(Anchor, 1);
    for (const QPoint &wing : {QPoint(99, 108), QPoint(103, 104), QPoint(114, 109)})
        EXPECT_TRUE(fieldIs(game, wing.x(), wing.y(), clWhite)) << wing.x() << "," << wing.y();
    EXPECT_TRUE(fieldIs(game, 100, 100, clLime));
}

// The set algorithms need sorted input, which std::set gives; 20 shared plus 14 of its own make
// the 34 white pixels each frame paints.
TEST_F(BeeTest, FramesShare20WingPositionsAndOwn14EachAsListed)
{
    drawAt(Anchor, 0);
    const Offsets folded = paintedOffsets(game, clWhite);
    game.fieldPicture.FillField(clLime);
    drawAt(Anchor, 1);
    const Offsets spread = paintedOffsets(game, clWhite);

    Offsets shared;
    std::set_intersection(folded.begin(), folded.end(), spread.begin(), spread.end(),
                          std::inserter(shared, shared.end()));
    Offsets onlyFolded;
    std::set_difference(folded.begin(), folded.end(), spread.begin(), spread.end(),
                        std::inserter(onlyFolded, onlyFolded.end()));
    Offsets onlySpread;
    std::set_difference(spread.begin(), spread.end(), folded.begin(), folded.end(),
                        std::inserter(onlySpread, onlySpread.end()));
    EXPECT_EQ(shared.size(), 20u);
    EXPECT_EQ(onlyFolded, OnlyFolded);
    EXPECT_EQ(onlySpread, OnlySpread);
}

// A QRect made from two points includes both corners, so frame 0's box is 12 by 16 and frame 1's
// 16 by 16, the sizes of the change notices; uniting unit rectangles into an empty QRect yields
// their bounding box.
TEST_F(BeeTest, FramesSpanTheirSpriteBoxes)
{
    struct Case
    {
        int32_t frame;
        QRect box; // in offsets from the anchor
    };
    for (const Case &c : {Case{0, QRect(QPoint(1, -2), QPoint(12, 13))}, Case{1, QRect(QPoint(-1, -2), QPoint(14, 13))}}) {
        game.fieldPicture.FillField(clLime);
        drawAt(Anchor, c.frame);
        QRect span;
        for (const auto &[dx, dy] : allPainted(game))
            span |= QRect(dx, dy, 1, 1);
        EXPECT_EQ(span, c.box) << "frame " << c.frame;
    }
}

// Erasing with the other frame turns the shared body and the 20 shared wing positions lime, so
// only the drawn frame's own 14 wing pixels stay white.
TEST_F(BeeTest, EraseOfTheOtherFrameLeavesThatFramesOwnWingPixels)
{
    struct Case
    {
        int32_t drawn;
        int32_t erased;
        const Offsets &left;
    };
    for (const Case &c : {Case{1, 0, OnlySpread}, Case{0, 1, OnlyFolded}}) {
        game.fieldPicture.FillField(clLime);
        drawAt(Anchor, c.drawn);
        eraseAt(c.erased);
        EXPECT_EQ(paintedOffsets(game, clWhite), c.left) << "drawn " << c.drawn;
        EXPECT_EQ(pixelsOf(game, clLime).size(), size_t{FieldSize} * FieldSize - c.left.size());
    }
}

// Frame numbers other than 1, the ends of the int32_t range among them, give exactly the spread
// picture, and erasing with the same number leaves the whole field lime again.
TEST_F(BeeTest, AnyWingFrameOtherThanZeroSelectsTheSpreadFrame)
{
    drawAt(Anchor, 1);
    const QImage spread = game.fieldPicture.image().copy();
    for (int32_t frame : {5, -1, INT32_MIN, INT32_MAX}) {
        game.fieldPicture.FillField(clLime);
        drawAt(Anchor, frame);
        EXPECT_EQ(game.fieldPicture.image(), spread) << "WingFrame " << frame;
        eraseAt(frame);
        EXPECT_EQ(pixelsOf(game, clLime).size(), size_t{FieldSize} * FieldSize) << "WingFrame " << frame;
    }
}

// The full offset set drawn at the anchor is the reference: at each corner the sprite must paint
// exactly the offsets that fall inside the field, so (490, 490) loses columns and rows past 499,
// (-5, 495) loses its left columns and bottom rows, and (-1000, -1000) paints nothing.
TEST_F(BeeTest, PixelsOutsideTheFieldAreIgnoredAtTheEdges)
{
    for (int32_t frame : {0, 1}) {
        game.fieldPicture.FillField(clLime);
        drawAt(Anchor, frame);
        const Offsets whole = allPainted(game);
        for (const QPoint corner : {QPoint(0, 0), QPoint(490, 490), QPoint(-5, 495), QPoint(-1000, -1000)}) {
            game.fieldPicture.FillField(clLime);
            drawAt(corner, frame);
            Offsets inside;
            for (const auto &[dx, dy] : whole) {
                const int x = corner.x() + dx;
                const int y = corner.y() + dy;
                if (x >= 0 && y >= 0 && x < FieldSize && y < FieldSize)
                    inside.emplace(dx, dy);
            }
            EXPECT_EQ(allPainted(game, corner), inside) << "frame " << frame << " at " << corner.x() << "," << corner.y();
        }
    }
}

} // namespace
