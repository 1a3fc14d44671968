// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meadow.h"
#include "core/random.h"
#include "core/run.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Meadows a test lays out itself.
namespace corefixture {

// Flowers 1.. at the given corners, flower k paying k, with a meadow of 100 entries whose
// other flowers lie far off the field; so a test decides exactly what lies where.
inline Meadow Arranged(const std::vector<std::pair<int32_t, int32_t>> &corners, int32_t beeX = 0, int32_t beeY = 0)
{
    Meadow meadow;
    for (int32_t i = 1; i <= FlowersPerMeadow; ++i)
        meadow.flowers.push_back({10000 + 100 * i, 10000, 0, 0});
    int32_t i = 0;
    for (const auto &[x, y] : corners) {
        flower &f = meadow.flowers[static_cast<std::size_t>(i)];
        ++i;
        f = {x, y, 1 + (i - 1) % SpeciesCount, i};
    }
    meadow.beeX = beeX;
    meadow.beeY = beeY;
    return meadow;
}

// A run under way on the arranged flowers with the bee starting at (x, y).
inline Run RunWithBeeAt(const std::vector<std::pair<int32_t, int32_t>> &corners, int32_t x, int32_t y)
{
    return Run(Arranged(corners, x, y));
}

// A press in the middle of flower k's box.
inline std::optional<VisitRecord> Press(Run &run, int32_t k)
{
    const flower &f = run.meadow()[k];
    return run.BeginVisit(f.x + 15, f.y + 15);
}

// A press, then the landing.
inline VisitRecord Visit(Run &run, int32_t k)
{
    const std::optional<VisitRecord> visit = Press(run, k);
    EXPECT_TRUE(visit) << "flower " << k;
    run.CompleteVisit();
    return visit.value_or(VisitRecord{});
}

} // namespace corefixture
