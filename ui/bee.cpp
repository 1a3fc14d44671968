// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bee.h"

#include "core/checked.h"
#include "ui/field.h"
#include "ui/gamestate.h"

namespace {

// Draws each pixel of the frame at the anchor plus its offset, in the pixel's own colour or, when
// erasing, in clLime; CheckedAdd guards both coordinate sums.
void paintFrame(FieldPicture &picture, FieldPoint anchor, const BeeFrame &frame, bool erase)
{
    // Held for the whole loop, so every SetPixel of one frame falls inside the same
    // FieldChangeBatch on the picture.
    FieldChangeBatch batch(picture);
    for (const BeePixel &pixel : frame)
        picture.SetPixel(CheckedAdd(anchor.x, pixel.dx), CheckedAdd(anchor.y, pixel.dy), erase ? clLime : pixel.colour);
}

} // namespace

void DrawBee(FieldPicture &picture, FieldPoint anchor, int32_t wingFrame)
{
    paintFrame(picture, anchor, BeeFrameFor(wingFrame), false);
}

void EraseBee(FieldPicture &picture, FieldPoint anchor, int32_t wingFrame)
{
    paintFrame(picture, anchor, BeeFrameFor(wingFrame), true);
}

// Takes both the anchor and the wing frame from game.play and draws into game.fieldPicture.
void DrawBee(GameState &game)
{
    DrawBee(game.fieldPicture, game.play.bee(), game.play.wingFrame());
}
