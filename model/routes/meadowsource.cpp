// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/routes/meadowsource.h"

#include "model/meadow.h"

namespace {

// The game's meadows have 100 flowers, laid out from the species table in table order.
constexpr int32_t MeadowFlowers = 100;

} // namespace

RouteMeadow MeadowFromLayout(const FieldLayout &layout)
{
    RouteMeadow meadow;
    for (const LaidOutFlower &f : layout.flowers)
        meadow.flowers.push_back({f.x + FlowerCentre, f.y + FlowerCentre, f.reward, f.species});
    meadow.startX = layout.beeX;
    meadow.startY = layout.beeY;
    return meadow;
}

RouteMeadow MeadowFromTables()
{
    RouteMeadow meadow;
    for (int32_t k = 1; k <= MeadowFlowers; ++k) {
        // The full reward of the entry's species: a visit may already have emptied the entry.
        const int32_t species = SpeciesOfEntry(k);
        const flower &entry = Flowers[k];
        meadow.flowers.push_back({entry.x + FlowerCentre, entry.y + FlowerCentre, SpeciesReward(species), species});
    }
    meadow.startX = BeeX;
    meadow.startY = BeeY;
    return meadow;
}
