// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/model/modelfixture.h"

#include <map>

namespace {

// Inclusive square test: two corners conflict when both axis distances are at most 25, so (200,
// 200) and (225, 175) conflict while (226, 200) and (200, 200) do not; the same bound as the
// clearance case table below.
bool conflicts(int32_t ax, int32_t ay, int32_t bx, int32_t by)
{
    return std::abs(ax - bx) <= 25 && std::abs(ay - by) <= 25;
}

using Layout = std::vector<std::pair<int32_t, int32_t>>;

// Corners of entries 1 to 100, entry i at index i - 1, so that one run's layout can be checked
// against the next.
Layout currentLayout()
{
    Layout layout;
    for (int32_t i = 1; i <= 100; ++i)
        layout.emplace_back(Flowers[i].x, Flowers[i].y);
    return layout;
}

} // namespace

TEST_F(ModelTest, SpeciesTableHoldsTheSixSpeciesWithTheirPictures)
{
    // Name, reward, count and picture file of species 1 to 6 in table order; the counts 8 + 35 +
    // 19 + 9 + 12 + 17 add up to the 100 of FlowerCount.
    const std::vector<std::tuple<std::string, int32_t, int32_t, std::string>> expected = {
        {"Azalea", 1, 8, "f1.bmp"}, {"Poppy", 3, 35, "f2.bmp"}, {"Daisy", 8, 19, "f3.bmp"},
        {"Orchid", 5, 9, "f4.bmp"}, {"Rose", 7, 12, "f5.bmp"},  {"Camel", 10, 17, "f6.bmp"},
    };
    for (int32_t s = 1; s <= 6; ++s) {
        const auto &[name, reward, count, file] = expected[s - 1];
        EXPECT_EQ(FlowerStats[s].name, name);
        EXPECT_EQ(FlowerStats[s].reward, reward);
        EXPECT_EQ(FlowerStats[s].count, count);
        EXPECT_EQ(FlowerStats[s].bitmap->file, file);
    }
    EXPECT_EQ(FlowerCount, 100);
}

TEST_F(ModelTest, ALoaderErrorStopsTheSpeciesLoad)
{
    // The tables are emptied first so the load starts from nothing; the loader throws at the third
    // file and the error has to come out of LoadSpecies.
    FreeTables();
    EXPECT_THROW(LoadSpecies([](const std::string &file) -> PictureRef {
                     if (file == "f3.bmp")
                         throw std::runtime_error("Cannot open file f3.bmp");
                     return std::make_shared<const Picture>(Picture{file});
                 }),
                 std::runtime_error);
}

TEST_F(ModelTest, LayoutFillsEntriesBySpeciesWithFullRewards)
{
    PlaceFlowers();
    // Each species takes as many consecutive entries as its count: Azalea 1 to 8, Poppy 9 to 43,
    // Daisy 44 to 62, Orchid 63 to 71, Rose 72 to 83, Camel 84 to 100.
    const std::vector<std::pair<int32_t, std::string>> lastEntryOfSpecies = {
        {8, "Azalea"}, {43, "Poppy"}, {62, "Daisy"}, {71, "Orchid"}, {83, "Rose"}, {100, "Camel"}};
    int32_t first = 1;
    for (const auto &[last, name] : lastEntryOfSpecies) {
        for (int32_t i = first; i <= last; ++i) {
            EXPECT_EQ(Flowers[i].name, name) << i;
            EXPECT_FALSE(Flowers[i].visited);
            EXPECT_NE(Flowers[i].bitmap, nullptr);
        }
        first = last + 1;
    }
    // Entry 62 is the last Daisy, so it carries species 3's reward of 8 and points at that
    // species' shared picture.
    EXPECT_EQ(Flowers[62].reward, 8);
    EXPECT_EQ(Flowers[62].bitmap, FlowerStats[3].bitmap.get());
}

TEST_F(ModelTest, EveryLayoutKeepsItsRulesOverManyRuns)
{
    for (uint32_t seed = 1; seed <= 25; ++seed) {
        Generator().seed(seed);
        FreeTables();
        LoadSpecies([](const std::string &file) { return std::make_shared<const Picture>(Picture{file}); });
        // Before the first run every old place counts as (0, 0), so the check against old places
        // also keeps the first layout clear of the top-left corner.
        Layout previous(100, {0, 0});
        for (int run = 0; run < 3; ++run) {
            Flowers[5].reward = 0; // a visit of the run before must not outlive the layout
            Flowers[5].visited = true;
            PlaceFlowers();
            const Layout layout = currentLayout();
            for (int32_t i = 0; i < 100; ++i) {
                const auto [x, y] = layout[i];
                ASSERT_TRUE(x >= 1 && x <= 470 && y >= 1 && y <= 470) << x << "," << y;
                // Clear of the flowers already placed in this layout...
                for (int32_t j = 0; j < i; ++j)
                    ASSERT_FALSE(conflicts(x, y, layout[j].first, layout[j].second)) << "seed " << seed;
                // ...and of the old places of the entries not yet re-placed, its own included.
                for (int32_t j = i; j < 100; ++j)
                    ASSERT_FALSE(conflicts(x, y, previous[j].first, previous[j].second)) << "seed " << seed;
            }
            // Entry 5 is an Azalea, whose full reward is 1; the stale visit set above must be
            // gone.
            EXPECT_EQ(Flowers[5].reward, 1);
            EXPECT_FALSE(Flowers[5].visited);
            previous = layout;
        }
    }
}

TEST_F(ModelTest, FirstLayoutKeepsOutOfTheTopLeftCorner)
{
    for (uint32_t seed = 100; seed < 140; ++seed) {
        Generator().seed(seed);
        FreeTables();
        LoadSpecies([](const std::string &file) { return std::make_shared<const Picture>(Picture{file}); });
        PlaceFlowers();
        for (int32_t i = 1; i <= 100; ++i)
            ASSERT_FALSE(Flowers[i].x <= 25 && Flowers[i].y <= 25) << "seed " << seed << " entry " << i;
    }
}

TEST_F(ModelTest, LayoutDrawsXBeforeYAndRetriesWithFreshDraws)
{
    // A copy of the generator taken before the layout replays the same sequence of draws.
    RandomGenerator replay = Generator();
    PlaceFlowers();
    // The first entry takes the first drawn pair that keeps clear of (0, 0).
    int32_t x;
    int32_t y;
    do {
        x = replay.random(470) + 1;
        y = replay.random(470) + 1;
    } while (x <= 25 && y <= 25);
    EXPECT_EQ(Flowers[1].x, x);
    EXPECT_EQ(Flowers[1].y, y);
    // An even count after a whole layout means every try draws exactly two numbers, x then y.
    EXPECT_EQ(Generator().draws() % 2, 0u);
}

TEST_F(ModelTest, SpareEntriesAreNeverTouchedNorScanned)
{
    // Two layouts in a row, so that even re-placing leaves entries 101 to 110 untouched.
    PlaceFlowers();
    PlaceFlowers();
    for (int32_t i = 101; i <= 110; ++i) {
        EXPECT_EQ(Flowers[i].x, 0);
        EXPECT_TRUE(Flowers[i].name.empty());
    }
    arrange({{200, 200}});
    // Entry 101 covers (310, 310) and (300, 300), yet both lookups pass it over because they scan
    // only entries 1 to FlowerCount.
    Flowers[101].x = 300;
    Flowers[101].y = 300;
    EXPECT_EQ(FlowerAt(310, 310), 0);
    EXPECT_TRUE(IsClearOfFlowers(300, 300));
    EXPECT_THROW(Flowers[111], std::out_of_range);
    EXPECT_THROW(Flowers[0], std::out_of_range);
}

TEST_F(ModelTest, ClearanceIsInclusiveAtTwentyFive)
{
    arrange({{200, 200}});
    // Each case is x, y and whether the point is clear of the one flower at (200, 200); an axis
    // distance of 26 or more on either axis is enough.
    const std::vector<std::tuple<int32_t, int32_t, bool>> cases = {
        {200, 200, false}, {225, 225, false}, {175, 175, false}, {225, 175, false},
        {226, 200, true},  {200, 226, true},  {174, 200, true},  {200, 174, true},
        {226, 226, true},  {300, 210, true},
    };
    for (const auto &[x, y, clear] : cases)
        EXPECT_EQ(IsClearOfFlowers(x, y), clear) << x << "," << y;
}

TEST_F(ModelTest, FlowerAtUsesAnInclusiveBoxAndTheHighestIndex)
{
    arrange({{100, 100}, {120, 120}, {300, 300}});
    // A flower's box runs from its corner to corner + 30 inclusive; (120, 120) lies in the boxes
    // of entries 1 and 2 and yields 2.
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> cases = {
        {100, 100, 1}, {130, 100, 1}, {100, 130, 1}, {119, 119, 1},
        {130, 130, 2}, {120, 120, 2}, // in both boxes: the higher index
        {131, 100, 0}, {99, 100, 0},  {100, 131, 0}, {100, 99, 0},
        {300, 300, 3}, {330, 330, 3}, {331, 330, 0}, {0, 0, 0},
    };
    for (const auto &[x, y, expected] : cases)
        EXPECT_EQ(FlowerAt(x, y), expected) << x << "," << y;
}

TEST_F(ModelTest, BeeStartsInTheMiddleRangeClearOfEveryFlower)
{
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Generator().seed(seed);
        PlaceFlowers();
        PlaceBee();
        ASSERT_TRUE(BeeX >= 75 && BeeX <= 424 && BeeY >= 75 && BeeY <= 424);
        for (int32_t i = 1; i <= 100; ++i) {
            // The checks take a flower's centre point as its corner plus 10 on both axes.
            ASSERT_FALSE(conflicts(BeeX, BeeY, Flowers[i].x, Flowers[i].y));
            // At least 16 pixels from the centre point along one axis.
            ASSERT_TRUE(std::abs(BeeX - Flowers[i].x - 10) >= 16 || std::abs(BeeY - Flowers[i].y - 10) >= 16);
        }
    }
}

// Flowers every 51 pixels from `from` to `to` shut out every point of from-25..to+25.
static Layout grid(int32_t from, int32_t to)
{
    // With grid(150, 354) flowers sit at 150, 201, 252, 303 and 354 on each axis; each shuts its
    // corner ±25 and 51 leaves no gap, so 125 to 379 is shut.
    Layout layout;
    for (int32_t x = from; x <= to; x += 51)
        for (int32_t y = from; y <= to; y += 51)
            layout.emplace_back(x, y);
    return layout;
}

TEST_F(ModelTest, BeeStartWidensAfterThreeThousandAndSixThousandTries)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // 125..374 shut: the first 3000 tries fail, the 3000th included.
        arrange(grid(150, 354));
        // Reseeding after each arrange makes both searches start from the same draws.
        Generator().seed(seed);
        PlaceBee();
        const bool inInner = BeeX >= 125 && BeeX <= 379 && BeeY >= 125 && BeeY <= 379;
        EXPECT_FALSE(inInner);
        EXPECT_TRUE(BeeX >= 75 && BeeX <= 424 && BeeY >= 75 && BeeY <= 424);
        // Each try draws two numbers, so more than 6000 draws shows all 3000 inner tries were
        // spent before the range widened.
        EXPECT_GT(Generator().draws(), 6000u) << "try 3000 must still use 125 to 374";

        // 75..431 shut as well: the search goes on over 1 to 480.
        arrange(grid(100, 406));
        // grid(100, 406) puts flowers at 100, 151, … , 406, which shuts 75 to 431 on both axes.
        Generator().seed(seed);
        PlaceBee();
        EXPECT_TRUE(BeeX < 75 || BeeX > 431 || BeeY < 75 || BeeY > 431);
        EXPECT_TRUE(BeeX >= 1 && BeeX <= 480 && BeeY >= 1 && BeeY <= 480);
        // More than 12000 draws: 6000 tries over the inner and middle ranges before the search
        // moves to the whole field.
        EXPECT_GT(Generator().draws(), 12000u);
    }
}

TEST_F(ModelTest, FreeTablesEmptiesBothTables)
{
    PlaceFlowers();
    FreeTables();
    // Both tables are emptied: species pictures go back to null and flower entries lose their
    // names.
    EXPECT_EQ(FlowerStats[1].bitmap, nullptr);
    EXPECT_TRUE(Flowers[100].name.empty());
}
