// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/shared/game.h"
#include "ui/bee.h"
#include "ui/field.h"
#include "ui/flight.h"
#include "ui/gamestate.h"
#include "ui/picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <memory>
#include <utility>
#include <vector>

// A flower picture exactly as large as a flower's hit box.
constexpr int FlowerSide = FlowerBox + 1;

// A plain picture of one colour, made in the test instead of loaded from a file.
inline std::shared_ptr<const Picture> solidPicture(int width, int height, uint32_t colour)
{
    auto picture = std::make_shared<Picture>();
    picture->image = QImage(width, height, QImage::Format_RGB32);
    picture->image.fill(ColourToRgb(colour));
    return picture;
}

inline QRgb fieldAt(const GameState &game, int x, int y)
{
    return game.fieldPicture.image().pixel(x, y);
}

inline bool fieldIs(const GameState &game, int x, int y, uint32_t colour)
{
    return fieldAt(game, x, y) == ColourToRgb(colour);
}

// The field's pixels of one colour, in row order.
inline std::vector<QPoint> pixelsOf(const GameState &game, uint32_t colour)
{
    std::vector<QPoint> found;
    const QRgb wanted = ColourToRgb(colour);
    for (int y = 0; y < game.fieldPicture.image().height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(game.fieldPicture.image().constScanLine(y));
        for (int x = 0; x < game.fieldPicture.image().width(); ++x)
            if (row[x] == wanted)
                found.emplace_back(x, y);
    }
    return found;
}

// A lime field, no flowers in play, the bee at rest at (0, 0), the real flight host.
class DisplayTest : public ::testing::Test
{
protected:
    // The test's own game, made before the members of a derived fixture, which may be
    // handed it.
    GameState game;

    // Makes flowers 1.. of the given pictures and corners the whole layout in play: flower
    // i is of species i, whose picture it is given (six at most); the bee stays where it is.
    void arrange(const std::vector<std::pair<QPoint, std::shared_ptr<const Picture>>> &layout)
    {
        ASSERT_LE(layout.size(), static_cast<std::size_t>(SpeciesCount));
        Meadow meadow;
        int32_t i = 0;
        for (const auto &[corner, picture] : layout) {
            ++i;
            meadow.flowers.push_back({corner.x(), corner.y(), i, FlowerStats[static_cast<std::size_t>(i - 1)].reward});
            game.pictures[static_cast<std::size_t>(i - 1)] = picture;
        }
        meadow.beeX = game.play.bee().x;
        meadow.beeY = game.play.bee().y;
        game.play.Start(std::move(meadow));
    }
};
