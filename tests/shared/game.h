// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/gamestate.h"

#include <cstdint>
#include <optional>
#include <utility>

// Short ways for tests to put their own game where they need it. Every test makes its game
// (a fixture member, a main window rig's) and hands it to the windows and routines it
// tries, as main does.

inline int32_t FlowerAt(const GameState &game, int32_t x, int32_t y)
{
    return game.meadow().FlowerAt(x, y);
}

// A run start on the meadow: the run under way, the bee at rest at its start.
inline void StartRunOn(GameState &game, Meadow meadow)
{
    game.play.Start(std::move(meadow));
}

// A run start on the meadow of a seed laid out by the game's generator.
inline void StartRunOnSeed(GameState &game, uint32_t seed)
{
    game.play.Start(FieldId{seed, Experiment{}});
}

// Presses flower k at its centre point, flies it without drawing and books the landing;
// the visit, if the run takes it.
inline std::optional<VisitRecord> VisitAndLand(GameState &game, int32_t k)
{
    Play &play = game.play;
    const flower &f = game.meadow()[k];
    const std::optional<Takeoff> takeoff = play.Press(f.centreX(), f.centreY(), PlayOptions{});
    if (!takeoff)
        return std::nullopt;
    while (play.Tick()) {
    }
    play.Land(PlayOptions{});
    return takeoff->visit;
}
