// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/meadow.h"
#include "model/random.h"
#include "model/runstate.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// The model only carries picture references; a test picture just remembers its file.
struct Picture
{
    std::string file;
};

// A model freshly started: species loaded, no layout yet, generator seeded.
class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelState();
        LoadSpecies([](const std::string &file) { return std::make_shared<const Picture>(Picture{file}); });
        Generator().seed(20261215);
    }

    // Puts flowers 1.. at the given corners and every other used entry far off the field,
    // so that a test decides exactly what lies where.
    static void arrange(const std::vector<std::pair<int32_t, int32_t>> &corners)
    {
        for (int32_t i = 1; i <= FlowerCount; ++i) {
            Flowers[i] = flower{};
            Flowers[i].name = "Far";
            Flowers[i].x = 10000 + 100 * i;
            Flowers[i].y = 10000;
        }
        int32_t i = 0;
        for (const auto &[x, y] : corners) {
            ++i;
            Flowers[i].name = "Flower" + std::to_string(i);
            Flowers[i].reward = i;
            Flowers[i].x = x;
            Flowers[i].y = y;
        }
    }

    // A run under way with the bee at (x, y).
    static void startRunWithBeeAt(int32_t x, int32_t y)
    {
        ResetRunState();
        SetBeePos(x, y);
    }
};
