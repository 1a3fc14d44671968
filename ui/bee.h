// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/bee.h"
#include "core/cursor.h"

#include <cstdint>

class FieldPicture;
struct GameState;

// Paints the frame a WingFrame value selects at the anchor, one pixel at a time.
void DrawBee(FieldPicture &picture, FieldPoint anchor, int32_t wingFrame);
// Paints exactly the selected frame's positions in the field colour, reading nothing
// from the picture; it undoes the DrawBee made with the same anchor and frame.
void EraseBee(FieldPicture &picture, FieldPoint anchor, int32_t wingFrame);
// The game's bee as it is now: at the play's anchor in the play's wing frame.
void DrawBee(GameState &game);
