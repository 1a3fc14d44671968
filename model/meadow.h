// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/checked.h"

#include <array>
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

// The species number (1 to 6) that fills a flower table entry, by the species' counts; 0
// for an entry no species fills. And a species' reward, 0 for an unknown species.
int32_t SpeciesOfEntry(int32_t index);
int32_t SpeciesReward(int32_t species);

// The layout routines on a table and generator of the caller's: the routines above run
// them on the game's own, and field layouts run them on private ones.
class RandomGenerator;
struct SpeciesFill
{
    std::string name;
    int32_t reward = 0;
    int32_t count = 0;
    const Picture *bitmap = nullptr;
};
void PlaceFlowersOn(Table<flower, FlowerCapacity> &table, int32_t count, RandomGenerator &generator,
                    const std::array<SpeciesFill, SpeciesCount> &species);
bool IsClearOn(const Table<flower, FlowerCapacity> &table, int32_t count, int32_t cx, int32_t cy);
void PlaceBeeOn(const Table<flower, FlowerCapacity> &table, int32_t count, RandomGenerator &generator,
                int32_t &beeX, int32_t &beeY);
// The species as the game's tables hold them, and as the fixed definitions give them
// (without pictures).
std::array<SpeciesFill, SpeciesCount> SpeciesFills();
std::array<SpeciesFill, SpeciesCount> SpeciesDefinitionFills();
