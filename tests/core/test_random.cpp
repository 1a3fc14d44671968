// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/random.h"

#include <gtest/gtest.h>

#include <array>

TEST(RandomTest, WholeNumbersCoverTheRangeEvenly)
{
    RandomGenerator generator;
    generator.seed(7);
    // Five bins of 50000 draws expect 10000 each; 500 either way is the allowed spread.
    std::array<int, 5> counts{};
    for (int i = 0; i < 50000; ++i) {
        const int32_t n = generator.random(5);
        ASSERT_TRUE(n >= 0 && n < 5);
        ++counts[static_cast<size_t>(n)];
    }
    for (int c : counts)
        EXPECT_NEAR(c, 10000, 500);
    EXPECT_EQ(generator.draws(), 50000u);
    // A range of zero is refused with invalid_argument rather than giving a number.
    EXPECT_THROW(generator.random(0), std::invalid_argument);
}

TEST(RandomTest, RealsLieInTheHalfOpenUnitInterval)
{
    RandomGenerator generator;
    generator.seed(11);
    int below = 0;
    for (int i = 0; i < 100000; ++i) {
        const float r = generator.randomReal();
        ASSERT_TRUE(r >= 0.0f && r < 1.0f);
        // About 1 in 100 reals should fall below 0.01: 1000 of 100000, give or take 150.
        below += r < 0.01f;
    }
    EXPECT_NEAR(below, 1000, 150);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence)
{
    RandomGenerator a;
    RandomGenerator b;
    a.seed(42);
    b.seed(42);
    // Equal seeds must give equal sequences for both random() and randomReal().
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.random(470), b.random(470));
    EXPECT_EQ(a.randomReal(), b.randomReal());
}
