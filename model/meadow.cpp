// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/meadow.h"

#include "model/random.h"
#include "model/runstate.h"

// Filled by LoadSpecies at species numbers 1 to SpeciesCount; FlowerStats owns the pictures that
// each flower entry only borrows.
Table<flowerstat, SpeciesCount> FlowerStats;
Table<flower, FlowerCapacity> Flowers;
// The number of flower entries that placement, clearance tests and FlowerAt scan. It is 0 until
// LoadSpecies sets it to 100.
int32_t FlowerCount = 0;
int32_t BeeX = 0;
int32_t BeeY = 0;

namespace {

struct SpeciesDefinition
{
    const char *name;
    int32_t reward;
    int32_t count;
    const char *pictureFile;
};

// The counts sum to 100 (8+35+19+9+12+17), which matches FlowerCountAtStart. The table order
// decides which entries each species fills: Azalea fills 1-8, Poppy 9-43, Daisy 44-62, Orchid
// 63-71, Rose 72-83 and Camel 84-100.
constexpr SpeciesDefinition Species[SpeciesCount] = {
    {"Azalea", 1, 8, "f1.bmp"},  {"Poppy", 3, 35, "f2.bmp"}, {"Daisy", 8, 19, "f3.bmp"},
    {"Orchid", 5, 9, "f4.bmp"},  {"Rose", 7, 12, "f5.bmp"},  {"Camel", 10, 17, "f6.bmp"},
};

constexpr int32_t FlowerCountAtStart = 100;
// Flowers and bee keep at least this far from every flower corner along one axis.
constexpr int32_t KeepOut = 25;
// Flower corners are drawn as random(470) + 1 on each axis.
constexpr int32_t FlowerPositions = 470;

// After this many tries, the bee's search window widens from 250 to 350 wide. After BeeTriesMiddle
// tries, it widens to 480.
constexpr int32_t BeeTriesInner = 3000;
constexpr int32_t BeeTriesMiddle = 6000;

} // namespace

void LoadSpecies(const PictureLoader &loadPicture)
{
    // LastFlower is reset here so that no flower counts as just visited on the new tables.
    for (int32_t s = 1; s <= SpeciesCount; ++s) {
        const SpeciesDefinition &def = Species[s - 1];
        flowerstat &species = FlowerStats[s];
        species.bitmap = loadPicture(def.pictureFile);
        species.reward = def.reward;
        species.name = def.name;
        species.count = def.count;
    }
    FlowerCount = FlowerCountAtStart;
    LastFlower = 0;
}

void PlaceFlowersOn(Table<flower, FlowerCapacity> &table, int32_t count, RandomGenerator &generator,
                    const std::array<SpeciesFill, SpeciesCount> &species)
{
    // Entries are filled from 1 upward in species order, so entry numbers match SpeciesOfEntry.
    int32_t i = 0;
    for (const SpeciesFill &fill : species) {
        for (int32_t n = 0; n < fill.count; ++n) {
            i = CheckedAdd(i, 1);
            flower &entry = table[i];
            entry.name = fill.name;
            entry.reward = fill.reward;
            entry.bitmap = fill.bitmap;
            // Until it is placed, the entry keeps its old position, which the search avoids.
            int32_t cx;
            int32_t cy;
            do {
                cx = generator.random(FlowerPositions) + 1;
                cy = generator.random(FlowerPositions) + 1;
            } while (!IsClearOn(table, count, cx, cy));
            entry.x = cx;
            entry.y = cy;
            entry.visited = false;
        }
    }
}

// A point is blocked when it lies within KeepOut of some corner on both axes, bounds included. For
// a corner at (100, 100), (125, 75) is blocked and (126, 100) is clear. All count entries are
// checked, including ones not yet placed in this layout.
bool IsClearOn(const Table<flower, FlowerCapacity> &table, int32_t count, int32_t cx, int32_t cy)
{
    for (int32_t j = 1; j <= count; ++j) {
        const flower &f = table[j];
        if (CheckedSub(f.x, KeepOut) <= cx && cx <= CheckedAdd(f.x, KeepOut)
            && CheckedSub(f.y, KeepOut) <= cy && cy <= CheckedAdd(f.y, KeepOut))
            return false;
    }
    return true;
}

void PlaceBeeOn(const Table<flower, FlowerCapacity> &table, int32_t count, RandomGenerator &generator,
                int32_t &beeX, int32_t &beeY)
{
    // The window grows only after the clearance test of the 3000th or 6000th try. The draw on that
    // try still uses the old window.
    int32_t tries = 0;
    int32_t width = 250;
    int32_t offset = 125;
    for (;;) {
        tries = CheckedAdd(tries, 1);
        const int32_t bx = generator.random(width) + offset;
        const int32_t by = generator.random(width) + offset;
        const bool clear = IsClearOn(table, count, bx, by);
        if (tries == BeeTriesInner) {
            width = 350;
            offset = 75;
        }
        if (tries == BeeTriesMiddle) {
            width = 480;
            offset = 1;
        }
        if (clear) {
            beeX = bx;
            beeY = by;
            return;
        }
    }
}

std::array<SpeciesFill, SpeciesCount> SpeciesFills()
{
    std::array<SpeciesFill, SpeciesCount> fills;
    for (int32_t s = 1; s <= SpeciesCount; ++s) {
        const flowerstat &species = FlowerStats[s];
        // The bitmap pointers borrow from FlowerStats and stay valid only while FlowerStats keeps
        // its pictures.
        fills[static_cast<std::size_t>(s - 1)] = {species.name, species.reward, species.count, species.bitmap.get()};
    }
    return fills;
}

std::array<SpeciesFill, SpeciesCount> SpeciesDefinitionFills()
{
    // These fills come from the fixed definitions without pictures, so they work even before
    // LoadSpecies has run.
    std::array<SpeciesFill, SpeciesCount> fills;
    for (int32_t s = 0; s < SpeciesCount; ++s)
        fills[static_cast<std::size_t>(s)] = {Species[s].name, Species[s].reward, Species[s].count, nullptr};
    return fills;
}

void PlaceFlowers()
{
    PlaceFlowersOn(Flowers, FlowerCount, Generator(), SpeciesFills());
}

bool IsClearOfFlowers(int32_t cx, int32_t cy)
{
    return IsClearOn(Flowers, FlowerCount, cx, cy);
}

void PlaceBee()
{
    PlaceBeeOn(Flowers, FlowerCount, Generator(), BeeX, BeeY);
}

int32_t SpeciesOfEntry(int32_t index)
{
    // The running sum of counts gives each species' last entry. Index 9 passes 8 and is at most
    // 43, so it gives 2. Index 0 or 101 gives 0.
    int32_t last = 0;
    for (int32_t s = 0; s < SpeciesCount; ++s) {
        last += Species[s].count;
        if (index >= 1 && index <= last)
            return s + 1;
    }
    return 0;
}

int32_t SpeciesReward(int32_t species)
{
    return species >= 1 && species <= SpeciesCount ? Species[species - 1].reward : 0;
}

int32_t FlowerAt(int32_t px, int32_t py)
{
    // Hit boxes span 30 while the keep-out is only 25, so boxes can overlap. In that case the
    // highest-numbered matching entry wins.
    int32_t result = 0;
    for (int32_t j = 1; j <= FlowerCount; ++j) {
        const flower &f = Flowers[j];
        if (f.x <= px && px <= CheckedAdd(f.x, FlowerBox) && f.y <= py && py <= CheckedAdd(f.y, FlowerBox))
            result = j;
    }
    return result;
}

void SetBeePos(int32_t x, int32_t y)
{
    BeeX = x;
    BeeY = y;
}

void FreeTables()
{
    // Flower entries borrow their bitmaps from FlowerStats, so both tables are cleared together.
    FlowerStats.clear();
    Flowers.clear();
}
