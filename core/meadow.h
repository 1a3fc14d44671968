// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/experiment.h"
#include "core/language.h"
#include "core/random.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// The meadow: the six species, the flowers laid out on the 500 by 500 field, the bee's
// start, the hit test and the one rule for distances and costs. Plain values, no state
// beyond what the caller holds.

constexpr int SpeciesCount = 6;
constexpr int32_t FieldSize = 500;
// The flowers of a laid-out meadow.
constexpr int32_t FlowersPerMeadow = 100;
// A flower's hit box runs from its corner to corner + FlowerBox, inclusive.
constexpr int32_t FlowerBox = 30;
// The bee flies to, and distances are measured from, corner + FlowerCentre.
constexpr int32_t FlowerCentre = 10;

// A species: its name, the reward of each of its flowers, how many of them a meadow has and
// the bare name of its picture file.
struct flowerstat
{
    std::string_view name;
    int32_t reward = 0;
    int32_t count = 0;
    std::string_view pictureFile;
};

// Species 1 to 6 at FlowerStats[0] to FlowerStats[5]; their counts add up to 100.
inline constexpr std::array<flowerstat, SpeciesCount> FlowerStats = {{
    {QT_TRANSLATE_NOOP("Species", "Azalea"), 1, 8, "f1.bmp"},
    {QT_TRANSLATE_NOOP("Species", "Poppy"), 3, 35, "f2.bmp"},
    {QT_TRANSLATE_NOOP("Species", "Daisy"), 8, 19, "f3.bmp"},
    {QT_TRANSLATE_NOOP("Species", "Orchid"), 5, 9, "f4.bmp"},
    {QT_TRANSLATE_NOOP("Species", "Rose"), 7, 12, "f5.bmp"},
    {QT_TRANSLATE_NOOP("Species", "Camel"), 10, 17, "f6.bmp"},
}};

// A species' name and reward; empty and 0 for a number outside 1 to 6.
std::string_view SpeciesName(int32_t species);

// One flower: the top-left corner of its picture, its species and its full reward.
struct flower
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t species = 0;
    int32_t reward = 0;

    int32_t centreX() const;
    int32_t centreY() const;
    std::string_view name() const { return SpeciesName(species); }
};

// A meadow: made from a field seed (LayOutMeadow, MeadowOfSeed) or from tables of one's own,
// under the rules of an experiment (the standard rules unless a field code says otherwise).
struct Meadow
{
    std::vector<flower> flowers; // flowers[k - 1] is flower number k
    int32_t beeX = 0; // the bee's start
    int32_t beeY = 0;
    Experiment rules;
    uint32_t seed = 0; // the field seed it was laid out from; gambles are drawn from it

    int32_t flowerCount() const { return static_cast<int32_t>(flowers.size()); }
    // Flower number k, 1-based; a number outside the meadow raises a range error.
    const flower &operator[](int32_t k) const;

    // The flower whose hit box holds the point, the highest number where boxes overlap;
    // 0 for none.
    int32_t FlowerAt(int32_t px, int32_t py) const;
    // True when (cx, cy) keeps at least 26 pixels from every flower corner along one axis.
    bool IsClearOfFlowers(int32_t cx, int32_t cy) const;

    // The cost of one leg between two points under the meadow's rules: the described
    // distance (BeeDistance), Round(n d / 5), plus the handling cost. Every cost in the game
    // is this one.
    int32_t LegCost(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) const;
    int32_t visitsPerRun() const { return rules.visitsPerRun(); }
};

// Lays out the 100 flowers, species by species in table order (the counts and rewards of the
// meadow's rules), each at a random corner clear of every entry; an entry not placed yet
// keeps its old corner, which the search avoids. A meadow with fewer entries gets new ones
// at (0, 0) first. Under a patchy layout the corners are drawn around patch centres
// (PlaceFlowersInPatches).
void PlaceFlowers(Meadow &meadow, RandomGenerator &generator);
// The patchy layout: first the patch centres, each Random(350) + 61 across then down; then
// flower number i (species by species as above) goes to patch (i - 1) mod patches, at the
// patch centre plus Random(2h + 1) - h across and the same down, h starting at 40 and growing
// by 10 after every 50 tries of the flower, until the corner lies in 1 to 470 both ways and
// is clear of every entry.
void PlaceFlowersInPatches(Meadow &meadow, RandomGenerator &generator, int32_t patches);
// Puts the bee's start at a random point clear of the flowers: first in the middle of the
// field, after 3000 tries wider, after 6000 anywhere.
void PlaceBee(Meadow &meadow, RandomGenerator &generator);

// The meadow of a field seed: the generator is seeded with it, then PlaceFlowers and
// PlaceBee run on fresh entries. The generator is left where the layout ends.
Meadow LayOutMeadow(uint32_t seed, RandomGenerator &generator);
Meadow LayOutMeadow(const FieldId &field, RandomGenerator &generator);
// The same on a generator of its own.
Meadow MeadowOfSeed(uint32_t seed);
Meadow MeadowOf(const FieldId &field);

// The distance between two points as the game measures it: along an axis in whole
// numbers, otherwise the root in single precision rounded to a whole number (for points of
// the field, the exact Euclidean distance rounded).
int32_t BeeDistance(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

