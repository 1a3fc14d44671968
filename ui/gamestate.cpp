// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/gamestate.h"

#include "core/fieldcode.h"

#include <random>

const Picture *GameState::pictureOf(int32_t k) const
{
    // k must be a valid flower number of the meadow; a species outside 1 to SpeciesCount gives
    // null instead of reading past the array.
    const int32_t species = meadow()[k].species;
    return species >= 1 && species <= SpeciesCount ? pictures[static_cast<std::size_t>(species - 1)].get() : nullptr;
}

std::array<PictureRef, SpeciesCount> LoadSpeciesPictures(const PictureLoader &loadPicture)
{
    std::array<PictureRef, SpeciesCount> pictures;
    for (std::size_t s = 0; s < pictures.size(); ++s)
        pictures[s] = loadPicture(std::string(FlowerStats[s].pictureFile));
    return pictures;
}

uint32_t GameState::FreshFieldSeed() const
{
    // A set source replaces the random device; both go through FieldSeedOf.
    if (seedSource)
        return FieldSeedOf(seedSource());
    std::random_device device;
    return FieldSeedOf(device());
}
