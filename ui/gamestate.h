// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meadow.h"
#include "core/play.h"
#include "ui/field.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct Picture;
using PictureRef = std::shared_ptr<const Picture>;
// Loads a picture by bare file name; raises an error when the file cannot be used.
using PictureLoader = std::function<PictureRef(const std::string &fileName)>;

// The game on the field: the play (the run and its meadow and field, the flight, the bee,
// the generator of layouts and cues), the species pictures and the field picture. One object of the program owns it and hands it to the windows that show or play it.
struct GameState
{
    GameState() = default;
    GameState(const GameState &) = delete;
    GameState &operator=(const GameState &) = delete;

    Play play; // no run under way before the first Reset
    std::array<PictureRef, SpeciesCount> pictures; // species 1 to 6 at [0] to [5]
    FieldPicture fieldPicture;
    int32_t runStarts = 0; // Resets so far: tells the runs of a program apart
    // Where the seed of a new random meadow comes from: the system's random device when empty.
    std::function<uint32_t()> seedSource;

    const Run &run() const { return play.run(); }
    const Meadow &meadow() const { return play.meadow(); }
    // The run's field, its seed under its rules; empty before the first Reset and for a
    // meadow of one's own.
    const std::optional<FieldId> &field() const { return play.field(); }
    // The picture of flower k's species; null when it has none.
    const Picture *pictureOf(int32_t k) const;
    // A seed for a new random meadow, independent of the previous one, from the seed
    // source.
    uint32_t FreshFieldSeed() const;
};

// The species pictures, loaded in species order; an error of the loader stops the load.
std::array<PictureRef, SpeciesCount> LoadSpeciesPictures(const PictureLoader &loadPicture);
