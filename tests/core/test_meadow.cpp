// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/checked.h"
#include "tests/core/corefixture.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <tuple>

using namespace corefixture;

namespace {

// Two points conflict when they are within 25 on both axes, inclusive: a square of side 51 around
// each.
bool conflicts(int32_t ax, int32_t ay, int32_t bx, int32_t by)
{
    return std::abs(ax - bx) <= 25 && std::abs(ay - by) <= 25;
}

} // namespace

TEST(MeadowTest, SpeciesTableHoldsTheSixSpecies)
{
    const std::vector<std::tuple<std::string, int32_t, int32_t, std::string>> expected = {
        {"Azalea", 1, 8, "f1.bmp"}, {"Poppy", 3, 35, "f2.bmp"}, {"Daisy", 8, 19, "f3.bmp"},
        {"Orchid", 5, 9, "f4.bmp"}, {"Rose", 7, 12, "f5.bmp"},  {"Camel", 10, 17, "f6.bmp"},
    };
    int32_t total = 0;
    // Species are numbered from 1, while FlowerStats is indexed from 0. The six counts sum to 100
    // (8+35+19+9+12+17).
    for (int32_t s = 1; s <= 6; ++s) {
        const auto &[name, reward, count, file] = expected[s - 1];
        const flowerstat &species = FlowerStats[static_cast<std::size_t>(s - 1)];
        EXPECT_EQ(species.name, name);
        EXPECT_EQ(species.reward, reward);
        EXPECT_EQ(species.count, count);
        EXPECT_EQ(species.pictureFile, file);
        EXPECT_EQ(SpeciesName(s), name);
        total += count;
    }
    EXPECT_EQ(total, FlowersPerMeadow);
    EXPECT_EQ(SpeciesName(0), "");
}

// Entries are filled species by species in table order, so each species ends at the running sum of
// the counts. For example, Daisy ends at 8+35+19 = 62, and entry 62 carries Daisy's full reward of
// 8.
TEST(MeadowTest, LayoutFillsEntriesBySpeciesWithFullRewards)
{
    const Meadow meadow = MeadowOfSeed(20261215);
    ASSERT_EQ(meadow.flowerCount(), 100);
    const std::vector<std::pair<int32_t, std::string>> lastEntryOfSpecies = {
        {8, "Azalea"}, {43, "Poppy"}, {62, "Daisy"}, {71, "Orchid"}, {83, "Rose"}, {100, "Camel"}};
    int32_t first = 1;
    for (const auto &[last, name] : lastEntryOfSpecies) {
        for (int32_t i = first; i <= last; ++i) {
            EXPECT_EQ(meadow[i].name(), name) << i;
        }
        first = last + 1;
    }
    EXPECT_EQ(meadow[62].reward, 8);
}

// Three layouts in a row on one meadow with one generator. Each flower must avoid the flowers
// already placed in this layout (j < i) and the previous layout's spots for entries not yet moved
// (j ≥ i).
TEST(MeadowTest, EveryLayoutKeepsItsRulesAndAvoidsTheOldPlaces)
{
    for (uint32_t seed = 1; seed <= 25; ++seed) {
        RandomGenerator generator;
        generator.seed(seed);
        Meadow meadow;
        // The first layout's "previous" spots are all (0, 0), so every flower must clear the
        // origin.
        std::vector<std::pair<int32_t, int32_t>> previous(100, {0, 0});
        // A second and third layout over the same entries keep clear of the old places.
        for (int run = 0; run < 3; ++run) {
            PlaceFlowers(meadow, generator);
            for (int32_t i = 0; i < 100; ++i) {
                const flower &f = meadow.flowers[static_cast<std::size_t>(i)];
                ASSERT_TRUE(f.x >= 1 && f.x <= 470 && f.y >= 1 && f.y <= 470) << f.x << "," << f.y;
                for (int32_t j = 0; j < i; ++j)
                    ASSERT_FALSE(conflicts(f.x, f.y, meadow.flowers[j].x, meadow.flowers[j].y)) << "seed " << seed;
                for (int32_t j = i; j < 100; ++j)
                    ASSERT_FALSE(conflicts(f.x, f.y, previous[j].first, previous[j].second)) << "seed " << seed;
            }
            for (int32_t i = 0; i < 100; ++i)
                previous[i] = {meadow.flowers[i].x, meadow.flowers[i].y};
        }
    }
}

// Because the first layout treats every old spot as (0, 0), no flower may lie with both x ≤ 25 and
// y ≤ 25.
TEST(MeadowTest, FirstLayoutKeepsOutOfTheTopLeftCorner)
{
    for (uint32_t seed = 100; seed < 140; ++seed) {
        const Meadow meadow = MeadowOfSeed(seed);
        for (const flower &f : meadow.flowers)
            ASSERT_FALSE(f.x <= 25 && f.y <= 25) << "seed " << seed;
    }
}

TEST(MeadowTest, LayoutDrawsXBeforeYAndRetriesWithFreshDraws)
{
    RandomGenerator generator;
    generator.seed(20261215);
    // The copy replays the same sequence of draws as the generator PlaceFlowers uses.
    RandomGenerator replay = generator;
    Meadow meadow;
    PlaceFlowers(meadow, generator);
    // The first entry takes the first drawn pair that keeps clear of (0, 0).
    int32_t x;
    int32_t y;
    // Entry 1 has no earlier flowers in its layout, so only the origin can reject a pair. A
    // rejected try draws both x and y again.
    do {
        x = replay.random(470) + 1;
        y = replay.random(470) + 1;
    } while (x <= 25 && y <= 25);
    EXPECT_EQ(meadow[1].x, x);
    EXPECT_EQ(meadow[1].y, y);
    // Every try takes exactly two draws, so the total stays even.
    EXPECT_EQ(generator.draws() % 2, 0u);
}

// A spot is clear only if it is more than 25 away on at least one axis. (225, 175) is exactly 25
// off on both axes, so it is blocked, while (226, 200) is clear.
TEST(MeadowTest, ClearanceIsInclusiveAtTwentyFive)
{
    const Meadow meadow = Arranged({{200, 200}});
    const std::vector<std::tuple<int32_t, int32_t, bool>> cases = {
        {200, 200, false}, {225, 225, false}, {175, 175, false}, {225, 175, false},
        {226, 200, true},  {200, 226, true},  {174, 200, true},  {200, 174, true},
        {226, 226, true},  {300, 210, true},
    };
    for (const auto &[x, y, clear] : cases)
        EXPECT_EQ(meadow.IsClearOfFlowers(x, y), clear) << x << "," << y;
}

// The hit box runs from a flower's x, y to x+30, y+30 inclusive: 100..130 for the first flower.
// Where boxes overlap, the later flower wins, and a miss gives 0.
TEST(MeadowTest, FlowerAtUsesAnInclusiveBoxAndTheHighestIndex)
{
    const Meadow meadow = Arranged({{100, 100}, {120, 120}, {300, 300}});
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> cases = {
        {100, 100, 1}, {130, 100, 1}, {100, 130, 1}, {119, 119, 1},
        {130, 130, 2}, {120, 120, 2}, // in both boxes: the higher index
        {131, 100, 0}, {99, 100, 0},  {100, 131, 0}, {100, 99, 0},
        {300, 300, 3}, {330, 330, 3}, {331, 330, 0}, {0, 0, 0},
    };
    for (const auto &[x, y, expected] : cases)
        EXPECT_EQ(meadow.FlowerAt(x, y), expected) << x << "," << y;
    EXPECT_THROW(meadow[0], std::out_of_range);
    EXPECT_THROW(meadow[101], std::out_of_range);
    // An empty meadow has no flowers, so every point misses.
    EXPECT_EQ(Meadow{}.FlowerAt(0, 0), 0);
}

TEST(MeadowTest, BeeStartsInTheMiddleRangeClearOfEveryFlower)
{
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const Meadow meadow = MeadowOfSeed(seed);
        // The bee starts within 75..424 on both axes and is subject to the same 25-pixel clearance
        // as flowers.
        ASSERT_TRUE(meadow.beeX >= 75 && meadow.beeX <= 424 && meadow.beeY >= 75 && meadow.beeY <= 424);
        for (const flower &f : meadow.flowers) {
            ASSERT_FALSE(conflicts(meadow.beeX, meadow.beeY, f.x, f.y));
            // At least 16 pixels from the centre point along one axis.
            ASSERT_TRUE(std::abs(meadow.beeX - f.centreX()) >= 16 || std::abs(meadow.beeY - f.centreY()) >= 16);
        }
    }
}

namespace {

// Flowers every 51 pixels from `from` to `to` shut out every point of from-25..to+25.
std::vector<std::pair<int32_t, int32_t>> grid(int32_t from, int32_t to)
{
    // A step of 51 is the conflict square's side, so neighbouring blocked squares meet with no
    // gap. grid(150, 354) places flowers at 150, 201, 252, 303 and 354, which shuts 125..379.
    std::vector<std::pair<int32_t, int32_t>> corners;
    for (int32_t x = from; x <= to; x += 51)
        for (int32_t y = from; y <= to; y += 51)
            corners.emplace_back(x, y);
    return corners;
}

} // namespace

TEST(MeadowTest, BeeStartWidensAfterThreeThousandAndSixThousandTries)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // 125..374 shut: the first 3000 tries fail, the 3000th included.
        Meadow meadow = Arranged(grid(150, 354));
        RandomGenerator generator;
        generator.seed(seed);
        PlaceBee(meadow, generator);
        const bool inInner = meadow.beeX >= 125 && meadow.beeX <= 379 && meadow.beeY >= 125 && meadow.beeY <= 379;
        EXPECT_FALSE(inInner);
        EXPECT_TRUE(meadow.beeX >= 75 && meadow.beeX <= 424 && meadow.beeY >= 75 && meadow.beeY <= 424);
        EXPECT_GT(generator.draws(), 6000u) << "try 3000 must still use 125 to 374";

        // 75..431 shut as well: the search goes on over 1 to 480.
        meadow = Arranged(grid(100, 406));
        // Reseeding restarts the same sequence for the second arrangement.
        generator.seed(seed);
        PlaceBee(meadow, generator);
        EXPECT_TRUE(meadow.beeX < 75 || meadow.beeX > 431 || meadow.beeY < 75 || meadow.beeY > 431);
        EXPECT_TRUE(meadow.beeX >= 1 && meadow.beeX <= 480 && meadow.beeY >= 1 && meadow.beeY <= 480);
        EXPECT_GT(generator.draws(), 12000u);
    }
}

// Distance is the Euclidean length rounded to the nearest whole number. The cost under default
// rules is four fifths of the distance, rounded: 54 gives 43.2, so 43, and 3 gives 2.4, so 2. Both
// are the same in either direction.
TEST(MeadowTest, DistanceAndCostFollowTheOneRule)
{
    // from x, from y, to x, to y, distance, cost
    const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>> cases = {
        {200, 200, 230, 240, 50, 40},
        {100, 100, 100, 160, 60, 48}, // same x: whole numbers
        {160, 100, 100, 100, 60, 48}, // same y
        {137, 201, 180, 233, 54, 43}, // 53.60 rounds up
        {0, 0, 1, 1, 1, 1},           // 1.41
        {0, 0, 3, 4, 5, 4},
        {0, 0, 499, 499, 706, 565},   // across the field: 705.69
        {-1000000, -1000000, 1000000, 1000000, 2828427, 2262742},
        // Far beyond the field: coordinates rounded to single precision, the root as well.
        {0, 0, 100000000, 100000001, 141421360, 113137088},
    };
    for (const auto &[fx, fy, tx, ty, distance, cost] : cases) {
        EXPECT_EQ(BeeDistance(fx, fy, tx, ty), distance) << fx << "," << fy << " to " << tx << "," << ty;
        EXPECT_EQ(BeeDistance(tx, ty, fx, fy), distance);
        EXPECT_EQ(Meadow{}.LegCost(fx, fy, tx, ty), cost);
    }
    const std::vector<std::pair<int32_t, int32_t>> distanceToCost = {
        {0, 0}, {1, 1}, {3, 2}, {4, 3}, {7, 6}, {16, 13}, {26, 21}, {50, 40}, {100, 80},
    };
    for (const auto &[distance, cost] : distanceToCost)
        EXPECT_EQ(Experiment{}.LegCostOfDistance(distance), cost) << distance;
}

TEST(MeadowTest, DistanceIsTheExactOneRoundedEverywhereOnTheField)
{
    // Every vector a flight on the field can have: the single-precision root never moves
    // the rounding across a half.
    for (int32_t dx = 1; dx < 500; ++dx) {
        for (int32_t dy = 1; dy < 500; ++dy) {
            // 64-bit arithmetic keeps the squared sum exact.
            const int64_t square = int64_t{dx} * dx + int64_t{dy} * dy;
            // The double root is only a first guess; the two loops correct it to the exact integer
            // floor.
            auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(square)));
            while (root * root > square)
                --root;
            while ((root + 1) * (root + 1) <= square)
                ++root;
            // The root is at least root + 0.5 exactly when square > root² + root. For example, (2,
            // 2) gives 8 > 6, so 3, while (1, 2) gives 5 ≤ 6, so 2.
            const int32_t exact = static_cast<int32_t>(square > root * root + root ? root + 1 : root);
            ASSERT_EQ(BeeDistance(0, 0, dx, dy), exact) << dx << "," << dy;
        }
    }
}

// Checked arithmetic throws std::overflow_error instead of wrapping. Coordinate differences that
// do not fit in int32, as in INT_MAX minus INT_MIN, throw from BeeDistance too.
TEST(MeadowTest, OverflowIsAnErrorNotAWrapAround)
{
    EXPECT_THROW(CheckedAdd(INT_MAX, 1), std::overflow_error);
    EXPECT_THROW(CheckedMul(1 << 30, 4), std::overflow_error);
    EXPECT_THROW(CheckedSub(INT_MIN, 1), std::overflow_error);
    EXPECT_THROW(BeeDistance(0, INT_MIN, 0, 5), std::overflow_error);
    EXPECT_THROW(BeeDistance(INT_MAX, 0, INT_MIN, 0), std::overflow_error);
    EXPECT_THROW(Experiment{}.LegCostOfDistance(INT_MAX / 2), std::overflow_error);
}
