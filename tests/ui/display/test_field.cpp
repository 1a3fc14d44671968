// SPDX-License-Identifier: GPL-3.0-or-later
// The field picture: colour numbers, single pixels, opaque pictures cut at the edges, and
// the change notices the view repaints by.
#include "tests/ui/display/displayfixture.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// listen() makes a watch that records every change notice; it lives in a unique_ptr so a test can
// end it with reset(). m_notices is declared before m_watch, so the watch is destroyed first and
// cannot write into a destroyed vector.
class FieldTest : public DisplayTest
{
protected:
    void listen()
    {
        m_watch = std::make_unique<FieldWatch>(game.fieldPicture, [this](const QRect &changed) { m_notices.push_back(changed); });
    }
    std::vector<QRect> m_notices;
    std::unique_ptr<FieldWatch> m_watch;
};

// A picture whose every pixel tells its own position, so a misplaced copy shows.
std::shared_ptr<const Picture> patternPicture(int width, int height)
{
    // Pixel (x, y) holds red x and green y, which stays unique while both are below 256, as they
    // are for the 31 by 24 picture used here.
    auto picture = std::make_shared<Picture>();
    picture->image = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->image.setPixel(x, y, qRgb(x, y, 7));
    return picture;
}

TEST_F(FieldTest, FieldIs500By500Rgb32)
{
    EXPECT_EQ(game.fieldPicture.image().size(), QSize(FieldSize, FieldSize));
    EXPECT_EQ(game.fieldPicture.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(pixelsOf(game, clLime).size(), size_t{FieldSize} * FieldSize);
}

// 0x123456 reads back as red 0x56, green 0x34, blue 0x12: the lowest byte is red, the highest
// blue.
TEST_F(FieldTest, ColourNumbersHoldRedInTheLowByte)
{
    struct Case
    {
        uint32_t colour;
        int red, green, blue;
    };
    const Case cases[] = {
        {clBlack, 0, 0, 0},         {clMaroon, 128, 0, 0},  {clYellow, 255, 255, 0},
        {clWhite, 255, 255, 255},   {clLime, 0, 255, 0},    {0x123456, 0x56, 0x34, 0x12},
    };
    for (const Case &c : cases) {
        game.fieldPicture.SetPixel(7, 9, c.colour);
        EXPECT_EQ(fieldAt(game, 7, 9), qRgb(c.red, c.green, c.blue)) << std::hex << c.colour;
    }
}

// Points one past the last column or row and the ends of the int range change nothing and send no
// notice; (499, 499) shows the last pixel can still be drawn.
TEST_F(FieldTest, PixelOutsideThePictureIsIgnored)
{
    listen();
    const QImage before = game.fieldPicture.image().copy();
    for (const QPoint p : {QPoint(-1, 0), QPoint(0, -1), QPoint(500, 0), QPoint(0, 500), QPoint(500, 499),
                           QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)})
        game.fieldPicture.SetPixel(p.x(), p.y(), clBlack);
    EXPECT_EQ(game.fieldPicture.image(), before);
    EXPECT_TRUE(m_notices.empty());
    game.fieldPicture.SetPixel(499, 499, clBlack);
    EXPECT_TRUE(fieldIs(game, 499, 499, clBlack));
}

// For corner (480, 490) the cut runs from 480 to min(511, 500) = 500 across and from 490 to
// min(514, 500) = 500 down, 20 by 10; corners (-31, 0) and (500, 10) give left equal to right, so
// nothing is placed and no notice is expected.
TEST_F(FieldTest, PictureIsCopiedOpaqueAtItsOwnSizeAndCutAtTheEdges)
{
    constexpr int Width = 31;
    constexpr int Height = 24;
    const auto picture = patternPicture(Width, Height);
    const QPoint corners[] = {{10, 15},   {0, 0},       {-10, -5},     {480, 490},      {-20, 480},
                              {499, 499}, {-31, 0},     {500, 10},     {INT_MIN, INT_MIN}, {INT_MAX, 0}};
    for (const QPoint corner : corners) {
        game.fieldPicture.FillField(clLime);
        // Each round makes a new watch in place of the last; clearing drops the notice FillField
        // just sent, so only DrawPicture's notice is compared.
        listen();
        m_notices.clear();
        game.fieldPicture.DrawPicture(corner.x(), corner.y(), picture.get());
        // Worked out in 64 bits: a corner near the ends of the range would overflow QRect.
        const int64_t left = std::max<int64_t>(corner.x(), 0);
        const int64_t top = std::max<int64_t>(corner.y(), 0);
        const int64_t right = std::min<int64_t>(int64_t{corner.x()} + Width, FieldSize);
        const int64_t bottom = std::min<int64_t>(int64_t{corner.y()} + Height, FieldSize);
        const QRect placed = left < right && top < bottom
                                 ? QRect(int(left), int(top), int(right - left), int(bottom - top))
                                 : QRect();
        int wrong = 0;
        for (int y = 0; y < FieldSize; ++y)
            for (int x = 0; x < FieldSize; ++x) {
                // Inside the cut each pixel must hold the picture's own pixel at (x - corner.x, y
                // - corner.y), so a copy shifted by even one pixel counts as wrong; outside it the
                // lime fill must survive.
                const QRgb expected = placed.contains(x, y) ? qRgb(x - corner.x(), y - corner.y(), 7)
                                                            : ColourToRgb(clLime);
                wrong += fieldAt(game, x, y) != expected;
            }
        EXPECT_EQ(wrong, 0) << "corner " << corner.x() << "," << corner.y();
        if (placed.isEmpty())
            EXPECT_TRUE(m_notices.empty());
        else
            EXPECT_EQ(m_notices, std::vector<QRect>{placed});
    }
}

// The 4 by 3 picture at (50, 60) covers columns 50 to 53 and rows 60 to 62, so (54, 62) lies just
// past it.
TEST_F(FieldTest, PictureOfAnotherFormatIsDrawnInItsColours)
{
    auto picture = std::make_shared<Picture>();
    picture->image = QImage(4, 3, QImage::Format_RGB888);
    picture->image.fill(QColor(200, 10, 20));
    game.fieldPicture.DrawPicture(50, 60, picture.get());
    EXPECT_EQ(fieldAt(game, 50, 60), qRgb(200, 10, 20));
    EXPECT_EQ(fieldAt(game, 53, 62), qRgb(200, 10, 20));
    EXPECT_TRUE(fieldIs(game, 54, 62, clLime));
}

// A null pointer, a default Picture and a 0 by 0 image each leave the field lime and send no
// notice.
TEST_F(FieldTest, NullOrEmptyPictureDrawsNothing)
{
    listen();
    const Picture empty;
    Picture zeroSized;
    zeroSized.image = QImage(0, 0, QImage::Format_RGB32);
    game.fieldPicture.DrawPicture(10, 10, nullptr);
    game.fieldPicture.DrawPicture(10, 10, &empty);
    game.fieldPicture.DrawPicture(10, 10, &zeroSized);
    EXPECT_EQ(pixelsOf(game, clLime).size(), size_t{FieldSize} * FieldSize);
    EXPECT_TRUE(m_notices.empty());
}

// SetPixel reports its unit rectangle and FillField the whole field; once the watch is reset,
// later changes reach no one, so the count stays at two.
TEST_F(FieldTest, EveryChangeIsAnnouncedWithItsRectangle)
{
    listen();
    game.fieldPicture.SetPixel(3, 4, clBlack);
    game.fieldPicture.FillField(clLime);
    EXPECT_EQ(m_notices, (std::vector<QRect>{QRect(3, 4, 1, 1), QRect(0, 0, FieldSize, FieldSize)}));
    m_watch.reset();
    game.fieldPicture.SetPixel(5, 5, clBlack);
    EXPECT_EQ(m_notices.size(), 2u);
}

// Each watch hears changes only while it exists: the second ends with its scope after the first
// change, and the first is reset after the second change.
TEST_F(FieldTest, EveryWatchIsToldUntilItEnds)
{
    std::vector<QRect> first;
    std::vector<QRect> second;
    auto watchFirst = std::make_unique<FieldWatch>(game.fieldPicture, [&](const QRect &changed) { first.push_back(changed); });
    {
        const FieldWatch watchSecond(game.fieldPicture, [&](const QRect &changed) { second.push_back(changed); });
        game.fieldPicture.SetPixel(1, 2, clBlack);
    }
    game.fieldPicture.SetPixel(3, 4, clBlack);
    watchFirst.reset();
    game.fieldPicture.SetPixel(5, 6, clBlack);
    EXPECT_EQ(first, (std::vector<QRect>{QRect(1, 2, 1, 1), QRect(3, 4, 1, 1)}));
    EXPECT_EQ(second, (std::vector<QRect>{QRect(1, 2, 1, 1)}));
}

// The changes are held until the outer batch ends and are then sent as their bounding box: pixels
// (10, 20) and (30, 5) and the 8 by 8 picture at (-5, 40), cut to columns 0 to 2 and rows 40 to
// 47, give (0, 5) to (30, 47).
TEST_F(FieldTest, BatchGathersItsChangesIntoOneNoticeWhenTheOutermostEnds)
{
    listen();
    {
        FieldChangeBatch outer(game.fieldPicture);
        game.fieldPicture.SetPixel(10, 20, clBlack);
        {
            FieldChangeBatch inner(game.fieldPicture);
            game.fieldPicture.SetPixel(30, 5, clBlack);
        }
        game.fieldPicture.DrawPicture(-5, 40, solidPicture(8, 8, clWhite).get());
        EXPECT_TRUE(m_notices.empty());
    }
    EXPECT_EQ(m_notices, std::vector<QRect>{QRect(QPoint(0, 5), QPoint(30, 47))});
    {
        // A batch whose only change falls outside the field sends no notice at all.
        FieldChangeBatch nothing(game.fieldPicture);
        game.fieldPicture.SetPixel(-1, -1, clBlack);
    }
    EXPECT_EQ(m_notices.size(), 1u);
}

} // namespace
