// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/random.h"

#include <chrono>
#include <stdexcept>

void RandomGenerator::seed(uint32_t value)
{
    m_engine.seed(value);
    m_draws = 0;
}

void RandomGenerator::seedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    seed(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

int32_t RandomGenerator::random(int32_t n)
{
    if (n <= 0)
        throw std::invalid_argument("Random range must be positive");
    ++m_draws;
    // Multiply-shift maps one 32-bit draw onto 0..n-1; the bias is below n / 2^32.
    return static_cast<int32_t>((static_cast<uint64_t>(m_engine()) * static_cast<uint64_t>(n)) >> 32);
}

float RandomGenerator::randomReal()
{
    ++m_draws;
    // 24 bits fill a float's significand exactly, so the result never rounds up to 1.
    return static_cast<float>(m_engine() >> 8) * 0x1p-24f;
}
