// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/gamestate.h"

#include <cstdint>
#include <utility>

// Short ways for tests to put the game where they need it.

// The bee drawn at (x, y).
inline void SetBeePos(int32_t x, int32_t y)
{
    TheGame().beeX = x;
    TheGame().beeY = y;
}

inline int32_t FlowerAt(int32_t x, int32_t y)
{
    return TheGame().meadow().FlowerAt(x, y);
}

// A run start on the meadow: the run under way, the bee drawn at its start.
inline void StartRunOn(Meadow meadow)
{
    GameState &game = TheGame();
    SetBeePos(meadow.beeX, meadow.beeY);
    game.run = ::Run(std::move(meadow));
    game.WingFrame = 0;
}

// A run start on the meadow of a seed laid out by the game's generator.
inline void StartRunOnSeed(uint32_t seed)
{
    StartRunOn(LayOutMeadow(seed, TheGame().generator));
    TheGame().fieldSeed = seed;
}

// Presses flower k at its centre point and lands at once; the visit, if the run takes it.
inline std::optional<VisitRecord> VisitAndLand(int32_t k)
{
    GameState &game = TheGame();
    const flower &f = game.meadow()[k];
    std::optional<VisitRecord> visit = game.run.BeginVisit(f.centreX(), f.centreY());
    if (visit) {
        game.run.CompleteVisit();
        SetBeePos(visit->targetX, visit->targetY);
    }
    return visit;
}
