// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/meadow.h"

#include "core/checked.h"
#include "core/extended.h"

#include <utility>

namespace {

// Flowers and bee keep at least this far from every flower corner along one axis.
constexpr int32_t KeepOut = 25;
// Corners are drawn in 1 to 470 both ways, so a flower's hit box, corner plus FlowerBox 30, ends
// at 500 at most, the field's size.
constexpr int32_t FlowerPositions = 470;

// Patch centres lie in 61 to 410 both ways; a flower starts within 40 of its centre.
constexpr int32_t PatchCentreStart = 61;
constexpr int32_t PatchCentreRange = 350;
constexpr int32_t PatchSpread = 40;
// Counted per flower: after 50 failed tries the spread grows from 40 to 50, after 100 to 60, so a
// crowded patch spills outward until a clear corner turns up.
constexpr int32_t PatchTriesPerWidening = 50;
constexpr int32_t PatchWidening = 10;

// The bee's window widens when the try count reaches 3000 and again at 6000; the draw made on that
// very try still comes from the old window.
constexpr int32_t BeeTriesInner = 3000;
constexpr int32_t BeeTriesMiddle = 6000;

// A point is blocked only when it lies within 25 of one corner on both axes at once: for a corner
// at (100, 100), (125, 90) is blocked and (126, 90) is clear. Every entry counts, placed or not;
// an empty list is clear everywhere.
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
    // Species 1 reads FlowerStats[0]; any number outside 1 to SpeciesCount gives an empty view.
    return species >= 1 && species <= SpeciesCount ? FlowerStats[static_cast<std::size_t>(species - 1)].name
                                                    : std::string_view();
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
    // k = 1 is flowers[0]; 0, negatives and numbers past the count go to ThrowRangeError together
    // with the count.
    if (k < 1 || k > flowerCount())
        ThrowRangeError(k, flowerCount());
    return flowers[static_cast<std::size_t>(k - 1)];
}

int32_t Meadow::FlowerAt(int32_t px, int32_t py) const
{
    int32_t result = 0;
    for (int32_t j = 1; j <= flowerCount(); ++j) {
        const flower &f = flowers[static_cast<std::size_t>(j - 1)];
        // The box is inclusive at both ends, 31 pixels wide, and the scan runs to the end and
        // overwrites, so the highest matching number wins.
        if (f.x <= px && px <= CheckedAdd(f.x, FlowerBox) && f.y <= py && py <= CheckedAdd(f.y, FlowerBox))
            result = j;
    }
    return result;
}

bool Meadow::IsClearOfFlowers(int32_t cx, int32_t cy) const
{
    return IsClearOn(flowers, cx, cy);
}

// Fills the 100 entries species by species in table order (the counts and rewards of the
// meadow's rules), entry number i at the corner drawCorner(i) gives. Until it is placed, an
// entry keeps its old position, which the searches for a clear corner avoid.
template <typename DrawCorner>
void PlaceSpeciesBySpecies(Meadow &meadow, DrawCorner drawCorner)
{
    // Only grows the vector. New entries are default flowers at (0, 0), so until they are placed
    // they block corners within 25 of the origin on both axes.
    if (meadow.flowers.size() < static_cast<std::size_t>(FlowersPerMeadow))
        meadow.flowers.resize(static_cast<std::size_t>(FlowersPerMeadow));
    int32_t i = 0;
    for (int32_t s = 1; s <= SpeciesCount; ++s) {
        for (int32_t n = 0; n < meadow.rules.countOf(s); ++n) {
            // i numbers entries across species: with counts 8 and 35, entries 1 to 8 take species
            // 1 and entries 9 to 43 take species 2.
            i = CheckedAdd(i, 1);
            flower &entry = meadow.flowers[static_cast<std::size_t>(i - 1)];
            entry.species = s;
            entry.reward = meadow.rules.rewardOf(s);
            // The corner is drawn after species and reward are set but before the corner changes,
            // so the search also steers clear of this entry's old corner.
            const auto [cx, cy] = drawCorner(i);
            entry.x = cx;
            entry.y = cy;
        }
    }
}

// Each flower at a random corner anywhere on the field.
static void PlaceEvenly(Meadow &meadow, RandomGenerator &generator)
{
    PlaceSpeciesBySpecies(meadow, [&](int32_t) {
        int32_t cx;
        int32_t cy;
        do {
            // Two draws per try, across then down. Every rejected try advances the generator, so
            // the rest of the layout depends on how many tries were needed.
            cx = generator.random(FlowerPositions) + 1;
            cy = generator.random(FlowerPositions) + 1;
        } while (!meadow.IsClearOfFlowers(cx, cy));
        return std::pair{cx, cy};
    });
}

void PlaceFlowers(Meadow &meadow, RandomGenerator &generator)
{
    // Any positive patch count chooses the patchy layout; zero or less chooses the even one.
    if (meadow.rules.patchCount() > 0)
        PlaceFlowersInPatches(meadow, generator, meadow.rules.patchCount());
    else
        PlaceEvenly(meadow, generator);
}

void PlaceFlowersInPatches(Meadow &meadow, RandomGenerator &generator, int32_t patches)
{
    // Keeps the modulo below from dividing by a patch count of 0.
    if (patches < 1)
        return PlaceEvenly(meadow, generator);
    std::vector<std::pair<int32_t, int32_t>> centres;
    // Every centre is drawn before any flower, so the generator's first 2 x patches draws go to
    // the centres.
    for (int32_t p = 0; p < patches; ++p) {
        const int32_t x = generator.random(PatchCentreRange) + PatchCentreStart;
        const int32_t y = generator.random(PatchCentreRange) + PatchCentreStart;
        centres.emplace_back(x, y);
    }
    PlaceSpeciesBySpecies(meadow, [&](int32_t i) {
        // Consecutive entries rotate through the patches: with 4 patches, flowers 1 and 5 share
        // patch 0, so species mix across patches.
        const auto [px, py] = centres[static_cast<std::size_t>((i - 1) % patches)];
        int32_t half = PatchSpread;
        int32_t tries = 0;
        int32_t cx;
        int32_t cy;
        do {
            cx = px + generator.random(2 * half + 1) - half;
            cy = py + generator.random(2 * half + 1) - half;
            // tries and half are locals of the lambda, so each flower starts over at a spread of
            // 40.
            if (++tries % PatchTriesPerWidening == 0)
                half += PatchWidening;
        } while (cx < 1 || cx > FlowerPositions || cy < 1 || cy > FlowerPositions || !meadow.IsClearOfFlowers(cx, cy));
        return std::pair{cx, cy};
    });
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
        // The point was tested before any widening, and the first clear point is kept.
        if (clear) {
            meadow.beeX = bx;
            meadow.beeY = by;
            return;
        }
    }
}

Meadow LayOutMeadow(uint32_t seed, RandomGenerator &generator)
{
    // {} gives the field default-constructed rules.
    return LayOutMeadow(FieldId{seed, {}}, generator);
}

Meadow LayOutMeadow(const FieldId &field, RandomGenerator &generator)
{
    // Seeding before any draw makes the layout depend only on the seed and the rules.
    generator.seed(field.seed);
    Meadow meadow;
    meadow.rules = field.rules;
    meadow.seed = field.seed;
    // Flowers come first, so the bee is kept clear of their final corners; swapping the two calls
    // would also change every draw.
    PlaceFlowers(meadow, generator);
    PlaceBee(meadow, generator);
    return meadow;
}

Meadow MeadowOfSeed(uint32_t seed)
{
    return MeadowOf(FieldId{seed, {}});
}

Meadow MeadowOf(const FieldId &field)
{
    // LayOutMeadow seeds this generator before its first draw.
    RandomGenerator generator;
    return LayOutMeadow(field, generator);
}

int32_t BeeDistance(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    // Along an axis the distance is the exact whole difference, with no root and no rounding.
    if (toX == fromX)
        return CheckedAbs(CheckedSub(fromY, toY));
    if (toY == fromY)
        return CheckedAbs(CheckedSub(fromX, toX));
    // The coordinates in single precision, their differences exact in extended precision.
    const auto single = [](int32_t v) { return static_cast<int64_t>(static_cast<float>(v)); };
    return ExtendedRoundedLength(single(fromX) - single(toX), single(fromY) - single(toY));
}

int32_t Meadow::LegCost(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) const
{
    // Every leg cost goes through the rules' conversion of this one distance.
    return rules.LegCostOfDistance(BeeDistance(fromX, fromY, toX, toY));
}
