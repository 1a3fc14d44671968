// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/routes/routes.h"

#include <cstdint>
#include <random>

// A meadow laid out the game's way from a private generator: corners 1 to 470, each at
// least 26 from every other along one axis, the bee clear of them all; the species' rewards
// and counts scaled to the number of flowers.
inline RouteMeadow RandomMeadow(uint32_t seed, int flowers)
{
    struct Kind
    {
        int32_t reward;
        int32_t count;
    };
    constexpr Kind Kinds[6] = {{1, 8}, {3, 35}, {8, 19}, {5, 9}, {7, 12}, {10, 17}};
    std::mt19937 generator(seed);
    auto draw = [&](int32_t n) { return static_cast<int32_t>(generator() % static_cast<uint32_t>(n)); };
    std::vector<std::pair<int32_t, int32_t>> corners;
    auto clear = [&](int32_t x, int32_t y) {
        for (const auto &[cx, cy] : corners) {
            if (x >= cx - 25 && x <= cx + 25 && y >= cy - 25 && y <= cy + 25)
                return false;
        }
        return true;
    };
    RouteMeadow meadow;
    for (int k = 0; k < flowers; ++k) {
        // Species in table order, each a share of the flowers like the game's 100.
        int species = 5;
        int32_t upTo = 0;
        for (int s = 0; s < 6; ++s) {
            upTo += Kinds[s].count;
            if (k * 100 < upTo * flowers) {
                species = s;
                break;
            }
        }
        int32_t x;
        int32_t y;
        do {
            x = draw(470) + 1;
            y = draw(470) + 1;
        } while (!clear(x, y));
        corners.emplace_back(x, y);
        meadow.flowers.push_back({x + 10, y + 10, Kinds[species].reward, species + 1});
    }
    do {
        meadow.startX = draw(250) + 125;
        meadow.startY = draw(250) + 125;
    } while (!clear(meadow.startX, meadow.startY));
    return meadow;
}
