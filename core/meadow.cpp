// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/meadow.h"

#include "core/checked.h"
#include "core/extended.h"

namespace {

// Flowers and bee keep at least this far from every flower corner along one axis.
constexpr int32_t KeepOut = 25;
constexpr int32_t FlowerPositions = 470;

constexpr int32_t BeeTriesInner = 3000;
constexpr int32_t BeeTriesMiddle = 6000;

bool IsClearOn(const std::vector<flower> &flowers, int32_t cx, int32_t cy)
{
    for (const flower &f : flowers) {
        if (CheckedSub(f.x, KeepOut) <= cx && cx <= CheckedAdd(f.x, KeepOut)
            && CheckedSub(f.y, KeepOut) <= cy && cy <= CheckedAdd(f.y, KeepOut))
            return false;
    }
    return true;
}

} // namespace

std::string_view SpeciesName(int32_t species)
{
    return species >= 1 && species <= SpeciesCount ? FlowerStats[static_cast<std::size_t>(species - 1)].name
                                                    : std::string_view();
}

int32_t SpeciesReward(int32_t species)
{
    return species >= 1 && species <= SpeciesCount ? FlowerStats[static_cast<std::size_t>(species - 1)].reward : 0;
}

int32_t SpeciesOfEntry(int32_t index)
{
    int32_t last = 0;
    for (int32_t s = 1; s <= SpeciesCount; ++s) {
        last += FlowerStats[static_cast<std::size_t>(s - 1)].count;
        if (index >= 1 && index <= last)
            return s;
    }
    return 0;
}

int32_t flower::centreX() const
{
    return CheckedAdd(x, FlowerCentre);
}

int32_t flower::centreY() const
{
    return CheckedAdd(y, FlowerCentre);
}

const flower &Meadow::operator[](int32_t k) const
{
    if (k < 1 || k > flowerCount())
        ThrowRangeError(k, flowerCount());
    return flowers[static_cast<std::size_t>(k - 1)];
}

int32_t Meadow::FlowerAt(int32_t px, int32_t py) const
{
    int32_t result = 0;
    for (int32_t j = 1; j <= flowerCount(); ++j) {
        const flower &f = flowers[static_cast<std::size_t>(j - 1)];
        if (f.x <= px && px <= CheckedAdd(f.x, FlowerBox) && f.y <= py && py <= CheckedAdd(f.y, FlowerBox))
            result = j;
    }
    return result;
}

bool Meadow::IsClearOfFlowers(int32_t cx, int32_t cy) const
{
    return IsClearOn(flowers, cx, cy);
}

void PlaceFlowers(Meadow &meadow, RandomGenerator &generator)
{
    if (meadow.flowers.size() < static_cast<std::size_t>(FlowersPerMeadow))
        meadow.flowers.resize(static_cast<std::size_t>(FlowersPerMeadow));
    int32_t i = 0;
    for (int32_t s = 1; s <= SpeciesCount; ++s) {
        const flowerstat &species = FlowerStats[static_cast<std::size_t>(s - 1)];
        for (int32_t n = 0; n < species.count; ++n) {
            i = CheckedAdd(i, 1);
            flower &entry = meadow.flowers[static_cast<std::size_t>(i - 1)];
            entry.species = s;
            entry.reward = species.reward;
            // Until it is placed, the entry keeps its old position, which the search avoids.
            int32_t cx;
            int32_t cy;
            do {
                cx = generator.random(FlowerPositions) + 1;
                cy = generator.random(FlowerPositions) + 1;
            } while (!meadow.IsClearOfFlowers(cx, cy));
            entry.x = cx;
            entry.y = cy;
        }
    }
}

void PlaceBee(Meadow &meadow, RandomGenerator &generator)
{
    int32_t tries = 0;
    int32_t width = 250;
    int32_t offset = 125;
    for (;;) {
        tries = CheckedAdd(tries, 1);
        const int32_t bx = generator.random(width) + offset;
        const int32_t by = generator.random(width) + offset;
        const bool clear = meadow.IsClearOfFlowers(bx, by);
        if (tries == BeeTriesInner) {
            width = 350;
            offset = 75;
        }
        if (tries == BeeTriesMiddle) {
            width = 480;
            offset = 1;
        }
        if (clear) {
            meadow.beeX = bx;
            meadow.beeY = by;
            return;
        }
    }
}

Meadow LayOutMeadow(uint32_t seed, RandomGenerator &generator)
{
    generator.seed(seed);
    Meadow meadow;
    PlaceFlowers(meadow, generator);
    PlaceBee(meadow, generator);
    return meadow;
}

Meadow MeadowOfSeed(uint32_t seed)
{
    RandomGenerator generator;
    return LayOutMeadow(seed, generator);
}

int32_t BeeDistance(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    if (toX == fromX)
        return CheckedAbs(CheckedSub(fromY, toY));
    if (toY == fromY)
        return CheckedAbs(CheckedSub(fromX, toX));
    // The coordinates in single precision, their differences exact in extended precision.
    const auto single = [](int32_t v) { return static_cast<int64_t>(static_cast<float>(v)); };
    return ExtendedRoundedLength(single(fromX) - single(toX), single(fromY) - single(toY));
}

int32_t CostOfDistance(int32_t distance)
{
    // 4d / 5 ends in .0, .2, .4, .6 or .8, so Round(4d / 5) is (4d + 2) div 5.
    return CheckedAdd(CheckedMul(4, distance), 2) / 5;
}

int32_t LegCost(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    return CostOfDistance(BeeDistance(fromX, fromY, toX, toY));
}
