// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int32_t VisitsPerRun = 15;

extern int32_t VisitCount;
extern bool RunActive;
extern bool Flying;
extern float TotalCost;
extern float TotalReward;
extern float RewardCostRatio;
extern int32_t LastFlower;
// Counts run starts, so that a visit begun before a Reset is known as one of a replaced run.
extern int32_t RunNumber;

// The flowers of this run's booked visits, in order; emptied at every run start.
extern std::vector<int32_t> RunRoute;

// An accepted visit, taken before the flight.
struct VisitRecord
{
    int32_t number = 0;
    int32_t index = 0;
    std::string name;
    int32_t reward = 0;
    int32_t cost = 0;
    float ratio = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    bool runEnded = false;
    int32_t run = 0; // RunNumber of the run the visit belongs to
};

void ResetRunState();
// The model as the program finds it before its start-up routine: no species, no layout,
// the bee at (0, 0), no run, no visit, the run count at zero and the generator unseeded.
void ResetModelState();
bool EndOfRunNoticeDue();
std::optional<VisitRecord> BeginVisit(int32_t px, int32_t py);
void CompleteVisit(int32_t index);
int32_t BeeDistance(int32_t px, int32_t py);
// False once a Reset has started a new run after the visit was begun.
bool BelongsToCurrentRun(const VisitRecord &record);
