// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/gamestate.h"

#include <cstdint>
#include <optional>
#include <utility>

// Short ways for tests to put their own game where they need it. Every test makes its game
// (a fixture member, a main window rig's) and hands it to the windows and routines it
// tries, as main does.

// The bee drawn at (x, y).
inline void SetBeePos(GameState &game, int32_t x, int32_t y)
{
    game.beeX = x;
    game.beeY = y;
}

inline int32_t FlowerAt(const GameState &game, int32_t x, int32_t y)
{
    return game.meadow().FlowerAt(x, y);
}

// A run start on the meadow: the run under way, the bee drawn at its start.
inline void StartRunOn(GameState &game, Meadow meadow)
{
    SetBeePos(game, meadow.beeX, meadow.beeY);
    game.run = ::Run(std::move(meadow));
    game.WingFrame = 0;
}

// A run start on the meadow of a seed laid out by the game's generator.
inline void StartRunOnSeed(GameState &game, uint32_t seed)
{
    StartRunOn(game, LayOutMeadow(seed, game.generator));
    game.fieldSeed = seed;
}

// Presses flower k at its centre point and lands at once; the visit, if the run takes it.
inline std::optional<VisitRecord> VisitAndLand(GameState &game, int32_t k)
{
    const flower &f = game.meadow()[k];
    std::optional<VisitRecord> visit = game.run.BeginVisit(f.centreX(), f.centreY());
    if (visit) {
        game.run.CompleteVisit();
        SetBeePos(game, visit->targetX, visit->targetY);
    }
    return visit;
}
