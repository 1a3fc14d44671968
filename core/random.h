// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

// The game's pseudo-random generator as a value: std::mt19937 under Random(N) and a random
// real. Every draw takes exactly one number from the engine, so the position in the
// sequence is the number of draws made.
class RandomGenerator
{
public:
    void seed(uint32_t value);
    void seedFromClock();

    // Random(N): a whole number from 0 to n - 1, each with equal chance.
    int32_t random(int32_t n);
    // A real number uniform in [0, 1), in single precision.
    float randomReal();

    uint64_t draws() const { return m_draws; }

private:
    std::mt19937 m_engine;
    uint64_t m_draws = 0;
};
