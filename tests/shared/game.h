// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/gamestate.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <utility>

// The game the tests hand to their windows and routines: the game of the innermost live
// TestGameScope (a main window rig is one), or else one kept for tests without a scope,
// which FreshTestGame() starts anew (a fixture does, before anything is handed the game).
inline GameState *&scopedTestGame()
{
    static GameState *game = nullptr;
    return game;
}

inline std::unique_ptr<GameState> &unscopedTestGame()
{
    static std::unique_ptr<GameState> game = std::make_unique<GameState>();
    return game;
}

inline GameState &TestGame()
{
    return scopedTestGame() != nullptr ? *scopedTestGame() : *unscopedTestGame();
}

inline GameState &FreshTestGame()
{
    unscopedTestGame() = std::make_unique<GameState>();
    return TestGame();
}

// While it lives, its game is the tests' game.
class TestGameScope
{
public:
    TestGameScope()
        : m_outer(std::exchange(scopedTestGame(), &game))
    {
    }
    ~TestGameScope() { scopedTestGame() = m_outer; }
    TestGameScope(const TestGameScope &) = delete;
    TestGameScope &operator=(const TestGameScope &) = delete;

    GameState game;

private:
    GameState *m_outer;
};

// Short ways for tests to put the game where they need it.

inline int32_t FlowerAt(int32_t x, int32_t y)
{
    return TestGame().meadow().FlowerAt(x, y);
}

// A run start on the meadow: the run under way, the bee at rest at its start.
inline void StartRunOn(Meadow meadow)
{
    TestGame().play.Start(std::move(meadow));
}

// A run start on the meadow of a seed laid out by the game's generator.
inline void StartRunOnSeed(uint32_t seed)
{
    StartRunOn(LayOutMeadow(seed, TestGame().play.generator()));
    TestGame().fieldSeed = seed;
}

// Presses flower k at its centre point, flies it without drawing and books the landing;
// the visit, if the run takes it.
inline std::optional<VisitRecord> VisitAndLand(int32_t k)
{
    Play &play = TestGame().play;
    const flower &f = TestGame().meadow()[k];
    const std::optional<Takeoff> takeoff = play.Press(f.centreX(), f.centreY(), PlayOptions{});
    if (!takeoff)
        return std::nullopt;
    while (play.Tick()) {
    }
    play.Land(PlayOptions{});
    return takeoff->visit;
}
