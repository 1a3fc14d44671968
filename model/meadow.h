// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/checked.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// A species picture. Its content belongs to the display layer, which defines the type;
// the model only carries the reference.
struct Picture;
using PictureRef = std::shared_ptr<const Picture>;
// Loads a picture by bare file name; raises an error when the file cannot be used.
using PictureLoader = std::function<PictureRef(const std::string &fileName)>;

struct flowerstat
{
    std::string name;
    int32_t reward = 0;
    PictureRef bitmap; // owned by the species table
    int32_t count = 0;
};

struct flower
{
    std::string name;
    int32_t reward = 0;
    int32_t x = 0;
    int32_t y = 0;
    const Picture *bitmap = nullptr; // shared with the species record, not owned
    bool visited = false;
};

constexpr int SpeciesCount = 6;
constexpr int FlowerCapacity = 110;
constexpr int32_t FieldSize = 500;
// A flower's hit box runs from its corner to corner + FlowerBox, inclusive.
constexpr int32_t FlowerBox = 30;
// The bee flies to, and distances are measured from, corner + FlowerCentre.
constexpr int32_t FlowerCentre = 10;

extern Table<flowerstat, SpeciesCount> FlowerStats;
extern Table<flower, FlowerCapacity> Flowers;
extern int32_t FlowerCount;
extern int32_t BeeX;
extern int32_t BeeY;

// The species half of the start-up routine: builds FlowerStats, loading each species'
// picture through the loader, then sets FlowerCount and LastFlower.
void LoadSpecies(const PictureLoader &loadPicture);

void PlaceFlowers();
bool IsClearOfFlowers(int32_t cx, int32_t cy);
void PlaceBee();
int32_t FlowerAt(int32_t px, int32_t py);
void SetBeePos(int32_t x, int32_t y);
void FreeTables();
