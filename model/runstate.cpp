// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/runstate.h"

#include "model/checked.h"
#include "model/meadow.h"
#include "model/random.h"

#include <cmath>

int32_t VisitCount = 0;
bool RunActive = false;
bool Flying = false;
float TotalCost = 0;
float TotalReward = 0;
float RewardCostRatio = 0;
// The flower of the last completed visit. BeginVisit refuses it, which stops the same flower being
// taken twice in a row.
int32_t LastFlower = 0;
// Each run start increments this number. Records stamped with an older number fail
// BelongsToCurrentRun.
int32_t RunNumber = 0;
std::vector<int32_t> RunRoute;

// Starts a run and keeps the tables and the bee's position. Only ResetModelState brings RunNumber
// back to 0.
void ResetRunState()
{
    VisitCount = 0;
    RunActive = true;
    Flying = false;
    RewardCostRatio = 0;
    TotalCost = 0;
    TotalReward = 0;
    LastFlower = 0;
    RunRoute.clear();
    RunNumber = CheckedAdd(RunNumber, 1);
}

void ResetModelState()
{
    FreeTables();
    FlowerCount = 0;
    BeeX = 0;
    BeeY = 0;
    VisitCount = 0;
    RunActive = false;
    Flying = false;
    TotalCost = 0;
    TotalReward = 0;
    RewardCostRatio = 0;
    LastFlower = 0;
    RunNumber = 0;
    RunRoute.clear();
    // Reseeding with a default generator makes the layouts after a full reset repeat.
    Generator() = RandomGenerator();
}

bool EndOfRunNoticeDue()
{
    // The notice waits until the final visit's flight has ended, which is when Flying is cleared.
    return VisitCount == VisitsPerRun && !Flying;
}

std::optional<VisitRecord> BeginVisit(int32_t px, int32_t py)
{
    // A press is refused while the bee flies, after the run has ended, off every flower, or on the
    // last flower visited.
    if (!RunActive || Flying)
        return std::nullopt;
    const int32_t k = FlowerAt(px, py);
    if (k == 0 || k == LastFlower)
        return std::nullopt;

    VisitCount = CheckedAdd(VisitCount, 1);
    // RunActive is cleared at the final visit, so any later press is refused until ResetRunState.
    if (VisitCount >= VisitsPerRun)
        RunActive = false;

    const flower &target = Flowers[k];
    VisitRecord record;
    record.targetX = CheckedAdd(target.x, FlowerCentre);
    record.targetY = CheckedAdd(target.y, FlowerCentre);
    const int32_t distance = BeeDistance(record.targetX, record.targetY);
    // 4 * d in whole numbers, the division by 5 in extended precision.
    record.cost = Round(static_cast<long double>(CheckedMul(4, distance)) / 5.0L);

    // Sums and quotients are formed in extended precision and stored in single precision.
    TotalCost = static_cast<float>(static_cast<long double>(TotalCost) + record.cost);
    TotalReward = static_cast<float>(static_cast<long double>(TotalReward) + target.reward);
    RewardCostRatio = static_cast<float>(static_cast<long double>(TotalReward) / TotalCost);
    record.ratio = static_cast<float>(static_cast<long double>(target.reward) / record.cost);

    record.number = VisitCount;
    record.index = k;
    record.name = target.name;
    record.reward = target.reward;
    record.runEnded = VisitCount == VisitsPerRun;
    record.run = RunNumber;
    return record;
}

void CompleteVisit(int32_t index)
{
    // The reward is emptied so that a revisit pays 0. Recording LastFlower here, after the flight,
    // lets BeginVisit refuse a repeat press.
    flower &visited = Flowers[index];
    visited.visited = true;
    visited.reward = 0;
    LastFlower = index;
    RunRoute.push_back(index);
}

int32_t BeeDistance(int32_t px, int32_t py)
{
    // When the points share an axis, the distance is the exact integer difference. Otherwise the
    // coordinates pass through float and the square root is rounded. For example, a bee at (0, 0)
    // and a target at (3, 4) give 5.
    if (px == BeeX)
        return CheckedAbs(CheckedSub(BeeY, py));
    if (py == BeeY)
        return CheckedAbs(CheckedSub(BeeX, px));
    const long double dx = static_cast<long double>(static_cast<float>(BeeX)) - static_cast<float>(px);
    const long double dy = static_cast<long double>(static_cast<float>(BeeY)) - static_cast<float>(py);
    const float root = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    return Round(root);
}

bool BelongsToCurrentRun(const VisitRecord &record)
{
    return record.run == RunNumber;
}
