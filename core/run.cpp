// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/run.h"

#include "core/checked.h"
#include "core/extended.h"
#include "core/gamble.h"

#include <utility>

// The members after m_meadow are built from the moved-in copy, not from the moved-from parameter.
Run::Run(Meadow meadow)
    : m_meadow(std::move(meadow))
    , m_visited(m_meadow.flowers.size(), false)
    , m_tally(m_meadow.rules)
    , m_runActive(true)
    , m_beeX(m_meadow.beeX)
    , m_beeY(m_meadow.beeY)
{
}

std::optional<VisitRecord> Run::BeginVisit(int32_t px, int32_t py)
{
    if (!m_runActive || Flying())
        return std::nullopt;
    return BeginVisitOf(m_meadow.FlowerAt(px, py));
}

std::optional<VisitRecord> Run::BeginVisitOf(int32_t k)
{
    // These are the same refusals as in ScoreRoute, plus a closed run or a flight in progress.
    // m_lastFlower blocks pressing the flower just reached.
    if (!m_runActive || Flying() || k < 1 || k > m_meadow.flowerCount() || k == m_lastFlower)
        return std::nullopt;

    // The count grows when a flight begins. The last allowed press therefore closes the run at
    // once, and any later press is refused, even while that flight is still under way.
    m_visitCount = CheckedAdd(m_visitCount, 1);
    if (m_visitCount >= m_meadow.visitsPerRun())
        m_runActive = false;

    const flower &target = m_meadow[k];
    VisitRecord record;
    record.targetX = target.centreX();
    record.targetY = target.centreY();
    // Cost and reward are read before CompleteVisit updates m_visited and the tally, so both
    // reflect the state at departure. A revisit's reward is 0 through rewardOf.
    record.cost = costOf(k);
    const int32_t reward = GambledReward(m_meadow, m_visitCount, k, m_lastFlower, rewardOf(k));

    // Sums and quotients are formed in extended precision and stored in single precision.
    m_totalCost = ExtendedSum(m_totalCost, record.cost);
    m_totalReward = ExtendedSum(m_totalReward, reward);
    // The running ratio uses the totals just updated above.
    m_rewardCostRatio = ExtendedQuotient(static_cast<int64_t>(m_totalReward), static_cast<int64_t>(m_totalCost));
    record.ratio = ExtendedQuotient(reward, record.cost);

    record.number = m_visitCount;
    record.index = k;
    record.name = Translate("Species", target.name().data());
    record.reward = reward;
    record.runEnded = m_visitCount == m_meadow.visitsPerRun();
    // The record is held until CompleteVisit or DropVisit takes it.
    m_inFlight = record;
    return record;
}

std::optional<VisitRecord> Run::CompleteVisit()
{
    if (!m_inFlight)
        return std::nullopt;
    VisitRecord record = std::move(*m_inFlight);
    m_inFlight.reset();
    // The tally counts a flower only on its first completed visit, so this check must come before
    // the flag is set below.
    if (!m_visited[static_cast<std::size_t>(record.index - 1)])
        m_tally.count(record.index);
    m_visited[static_cast<std::size_t>(record.index - 1)] = true;
    m_lastFlower = record.index;
    m_beeX = record.targetX;
    m_beeY = record.targetY;
    m_visits.push_back(record);
    return record;
}

void Run::DropVisit()
{
    // Only the pending record is dropped. The visit count and totals stay as BeginVisitOf left
    // them.
    m_inFlight.reset();
}

void Run::MoveBee(int32_t x, int32_t y)
{
    m_beeX = x;
    m_beeY = y;
}

bool Run::EndOfRunNoticeDue() const
{
    // The notice is due once the last visit has landed, not while its flight is still under way.
    return m_visitCount == m_meadow.visitsPerRun() && !Flying();
}

int32_t Run::BeeDistance(int32_t px, int32_t py) const
{
    return ::BeeDistance(m_beeX, m_beeY, px, py);
}

int32_t Run::rewardOf(int32_t k) const
{
    return visited(k) ? 0 : PaidReward(m_meadow.rules, m_meadow[k].reward, m_tally.earlierIn(k));
}

int32_t Run::costOf(int32_t k) const
{
    const flower &target = m_meadow[k];
    return CheckedAdd(m_meadow.LegCost(m_beeX, m_beeY, target.centreX(), target.centreY()),
                      TravelSurcharge(m_meadow.rules, m_lastFlower, k));
}

bool Run::visited(int32_t k) const
{
    static_cast<void>(m_meadow[k]); // a number outside the meadow raises a range error
    return m_visited[static_cast<std::size_t>(k - 1)];
}

std::vector<int32_t> Run::route() const
{
    std::vector<int32_t> flowers;
    for (const VisitRecord &visit : m_visits)
        flowers.push_back(visit.index);
    return flowers;
}
