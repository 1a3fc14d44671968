// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/routes.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <random>

// A meadow laid out the game's way from a private generator: corners 1 to 470, each at
// least 26 from every other along one axis, the bee clear of them all; the species' rewards
// and counts scaled to the number of flowers.
// A flower given by its centre point, as distances see it.
inline flower Site(int32_t centreX, int32_t centreY, int32_t reward, int32_t species)
{
    return {centreX - FlowerCentre, centreY - FlowerCentre, species, reward};
}

// Flowers given by centre, reward and species; the bee's start.
inline Meadow SiteMeadow(std::initializer_list<std::array<int32_t, 4>> sites, int32_t startX, int32_t startY)
{
    Meadow meadow;
    for (const auto &[x, y, reward, species] : sites)
        meadow.flowers.push_back(Site(x, y, reward, species));
    meadow.beeX = startX;
    meadow.beeY = startY;
    return meadow;
}

inline Meadow RandomMeadow(uint32_t seed, int flowers)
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
    Meadow meadow;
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
        meadow.flowers.push_back({x, y, species + 1, Kinds[species].reward});
    }
    do {
        meadow.beeX = draw(250) + 125;
        meadow.beeY = draw(250) + 125;
    } while (!clear(meadow.beeX, meadow.beeY));
    return meadow;
}
