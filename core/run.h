// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meadow.h"
#include "core/patches.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One run on one meadow: which presses are visits, what each costs and pays, the totals
// and the end of the run after 15 visits (or as many as the meadow's rules say). A visit is begun (BeginVisit), flown by whoever
// shows it, and booked (CompleteVisit); a new run is a new Run value, so a visit begun in
// an earlier one can never book into it.

// The visits of a run under the standard rules.
constexpr int32_t VisitsPerRun = 15;

// An accepted visit, taken before the flight.
struct VisitRecord
{
    int32_t number = 0; // 1 to the meadow's visits per run
    int32_t index = 0; // the flower's number
    std::string name;
    int32_t reward = 0; // what the visit paid: 0 when the flower was visited before in this run
    int32_t cost = 0; // the leg, and the travel surcharge when it lands in another patch
    float ratio = 0; // reward / cost in single precision
    int32_t targetX = 0; // the flower's centre point
    int32_t targetY = 0;
    bool runEnded = false; // the run's last visit
};

class Run
{
public:
    // Before the first Reset: no meadow, no run under way; every press is refused.
    Run() = default;
    // A run start (ResetRunState) on the meadow: no visit, the bee at the meadow's start.
    explicit Run(Meadow meadow);

    const Meadow &meadow() const { return m_meadow; }

    // A press on the field: the flower under the point, if the run takes it (a run under way,
    // no visit in flight, a flower hit that is not the one visited last). Counts the visit,
    // prices the flight from the bee to the flower's centre and adds cost and reward to the
    // totals; the visit is then in flight until CompleteVisit.
    std::optional<VisitRecord> BeginVisit(int32_t px, int32_t py);
    // The same for flower number k itself, as a replay of a route presses it.
    std::optional<VisitRecord> BeginVisitOf(int32_t k);
    // Books the visit in flight once the bee has arrived: the flower's reward is used up,
    // it becomes the flower visited last, the bee stands at its centre point. The visit
    // booked; none, changing nothing, when no visit is in flight.
    std::optional<VisitRecord> CompleteVisit();
    // Forgets the visit in flight without booking it (its flight could not be shown): it
    // stays counted and priced, and presses are taken again.
    void DropVisit();
    // The flight moves the bee step by step; costs are measured from where it stands.
    void MoveBee(int32_t x, int32_t y);

    // True when the run's visits are made and none is in flight; RunActive plays no part.
    bool EndOfRunNoticeDue() const;
    // The distance from where the bee is now to the point.
    int32_t BeeDistance(int32_t px, int32_t py) const;
    // The flower's reward now: its species' reward, less as its patch runs dry, 0 once
    // visited in this run.
    int32_t rewardOf(int32_t k) const;
    // What a flight from where the bee is now to flower k costs: its leg and the travel
    // surcharge.
    int32_t costOf(int32_t k) const;
    bool visited(int32_t k) const;

    int32_t VisitCount() const { return m_visitCount; }
    bool RunActive() const { return m_runActive; }
    bool Flying() const { return m_inFlight.has_value(); }
    float TotalCost() const { return m_totalCost; }
    float TotalReward() const { return m_totalReward; }
    float RewardCostRatio() const { return m_rewardCostRatio; }
    int32_t LastFlower() const { return m_lastFlower; }
    int32_t BeeX() const { return m_beeX; }
    int32_t BeeY() const { return m_beeY; }
    // The booked visits in order, and their flowers.
    const std::vector<VisitRecord> &visits() const { return m_visits; }
    std::vector<int32_t> route() const;

private:
    Meadow m_meadow;
    std::vector<bool> m_visited;
    PatchTally m_tally;
    int32_t m_visitCount = 0;
    bool m_runActive = false;
    float m_totalCost = 0;
    float m_totalReward = 0;
    float m_rewardCostRatio = 0;
    int32_t m_lastFlower = 0;
    int32_t m_beeX = 0;
    int32_t m_beeY = 0;
    std::optional<VisitRecord> m_inFlight;
    std::vector<VisitRecord> m_visits;
};
