// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/play.h"

#include "core/checked.h"
#include "core/logtext.h"

#include <stdexcept>
#include <utility>

namespace {

// Stands in for the slope of a flight straight up or down (dx = 0): 2 to the power 31.
constexpr float VerticalSlope = 2147483648.0f;

// One chance in a hundred that a visit is followed by a random cue. Kept in double: the
// single-precision draw is compared with 0.01 itself, not with its nearest float.
constexpr double RandomCueChance = 0.01;

std::vector<std::string_view> fields(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t tab = text.find(FieldSeparator);
        parts.push_back(text.substr(0, tab));
        if (tab == std::string_view::npos)
            return parts;
        text.remove_prefix(tab + 1);
    }
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Runs of white space as one blank, none at either end.
std::string simplified(std::string_view text)
{
    std::string result;
    bool blank = false;
    for (const char c : text) {
        if (isBlank(c)) {
            blank = !result.empty();
            continue;
        }
        if (blank)
            result += ' ';
        blank = false;
        result += c;
    }
    return result;
}

} // namespace

FlightLine::FlightLine(FieldPoint from, FieldPoint to)
{
    const int32_t dx = CheckedSub(to.x, from.x);
    const int32_t dy = CheckedSub(to.y, from.y);
    // A tie, a diagonal or no move at all, goes to y.
    m_xMajor = CheckedAbs(dx) > CheckedAbs(dy);
    // The double quotient of two whole numbers this small never sits on a single-precision
    // half-way point, so converting it rounds as a single division would.
    m_m = dx == 0 ? VerticalSlope : static_cast<float>(static_cast<double>(dy) / dx);
    // b = y - x m, stored in single precision: for field coordinates double precision forms
    // it exactly, as extended precision does, so the one rounding is the same.
    m_b = static_cast<float>(static_cast<double>(from.y) - static_cast<double>(from.x) * static_cast<double>(m_m));
    m_first = m_xMajor ? from.x : from.y;
    m_next = m_first;
    m_last = m_xMajor ? to.x : to.y;
    m_direction = m_last > m_next ? 1 : -1;
    m_done = false;
}

int32_t FlightLine::stepCount() const
{
    return CheckedAdd(CheckedAbs(CheckedSub(m_last, m_first)), 1);
}

FieldPoint FlightLine::next()
{
    if (m_done)
        throw std::logic_error("The flight has no more steps");
    const int32_t v = m_next;
    if (v == m_last)
        m_done = true;
    else
        m_next = v + m_direction;
    if (m_xMajor)
        return {v, Round(static_cast<double>(v) * m_m + m_b)};
    return {Round((static_cast<double>(v) - m_b) / m_m), v};
}

const Meadow &Play::Start(const FieldId &field)
{
    Start(LayOutMeadow(field, m_generator));
    m_field = field;
    return meadow();
}

void Play::Start(Meadow meadow)
{
    // A new run is a new Run: a visit begun in the old one can never book into it.
    m_run = Run(std::move(meadow));
    m_field.reset();
    endFlight();
}

std::optional<Takeoff> Play::Press(int32_t px, int32_t py, const PlayOptions &options)
{
    const FieldPoint from = bee();
    std::optional<VisitRecord> visit = m_run.BeginVisit(px, py);
    if (!visit)
        return std::nullopt;
    m_line = FlightLine(from, {visit->targetX, visit->targetY});
    m_logLine = VisitLine(*visit, options.costBenefit, options.separator);
    m_wingFrame = 0;
    m_tickCount = 0;
    return Takeoff{std::move(*visit), m_logLine, m_line.stepCount()};
}

std::optional<FlightStep> Play::Tick()
{
    if (!Flying() || m_line.done())
        return std::nullopt;
    m_tickCount = CheckedAdd(m_tickCount, 1);
    // Worked out aside first: a step that cannot be made leaves the bee where it was.
    FlightLine line = m_line;
    FlightStep step;
    step.erased = bee();
    step.erasedFrame = m_wingFrame;
    step.bee = line.next();
    step.wingFrame = CheckedSub(1, m_wingFrame);
    const Meadow &field = meadow();
    step.repairs = {field.FlowerAt(CheckedAdd(step.bee.x, FlowerCentre), CheckedAdd(step.bee.y, FlowerCentre)),
                    field.FlowerAt(step.bee.x, step.bee.y)};
    step.last = line.done();
    m_line = line;
    m_run.MoveBee(step.bee.x, step.bee.y);
    // On the target the bee rests, wings folded.
    m_wingFrame = step.last ? 0 : step.wingFrame;
    return step;
}

std::optional<Booking> Play::Land(const PlayOptions &options)
{
    if (!Flying() || !m_line.done())
        return std::nullopt;
    Booking booking;
    // Booking changes no total: the texts below read them after it.
    booking.visit = *m_run.CompleteVisit();
    booking.line = std::move(m_logLine);
    m_logLine.clear();
    const Run &run = m_run;
    booking.totalReward = WholeText(run.TotalReward());
    booking.totalCost = WholeText(run.TotalCost());
    if (options.costBenefit)
        booking.ratio = FormatRatio(run.RewardCostRatio(), options.separator);
    if (booking.visit.runEnded) {
        booking.closing = RunSummaryLines(run.TotalReward(), run.TotalCost(), run.RewardCostRatio(),
                                          options.displaySummary, options.costBenefit, options.separator);
        // A meadow under an experiment names it after the closing block.
        for (std::string &line :
             ExperimentLines(run.meadow().rules, run.TotalReward(), run.TotalCost(), options.displaySummary))
            booking.closing.push_back(std::move(line));
    }
    booking.announcement = VisitAnnouncement(booking.line, options.costBenefit, booking.totalReward,
                                             booking.totalCost, booking.ratio, booking.closing);
    booking.randomCue = DrawRandomCue(m_generator, options.randomSounds);
    booking.endOfRunCue = booking.visit.runEnded && options.soundAfter15;
    return booking;
}

void Play::Abandon()
{
    m_run.DropVisit();
    endFlight();
}

void Play::endFlight()
{
    m_line = FlightLine();
    m_logLine.clear();
    m_wingFrame = 0;
}

int32_t Play::CursorMove(int32_t from, CursorDirection direction) const
{
    return FlowerInDirection(LayoutCentres(meadow()), from, direction);
}

int32_t Play::FlowerNearestBee() const
{
    return FlowerNearest(LayoutCentres(meadow()), bee());
}

int32_t Play::CostFromBee(int32_t k) const
{
    return m_run.costOf(k); // the travel surcharge included
}

std::string Play::FlowerDescription(int32_t k) const
{
    const std::string text = k == m_run.LastFlower() ? Translate("Main", "%1, reward %2, cost %3 from here, visited last")
                                                     : Translate("Main", "%1, reward %2, cost %3 from here");
    return WithArgs(text, {Translate("Species", meadow()[k].name().data()), std::to_string(m_run.rewardOf(k)),
                           std::to_string(CostFromBee(k))});
}

int32_t DrawRandomCue(RandomGenerator &generator, bool randomSounds)
{
    if (!randomSounds)
        return 0;
    const float r = generator.randomReal();
    if (r < RandomCueChance)
        return generator.random(RandomCueCount) + 1;
    return 0;
}

std::string VisitAnnouncement(std::string_view line, bool costBenefit, std::string_view totalReward,
                              std::string_view totalCost, std::string_view ratio,
                              const std::vector<std::string> &closing)
{
    // The visit's columns as the log shows them; a short line leaves its places empty.
    std::vector<std::string_view> values = fields(line);
    values.resize(costBenefit ? 5 : 4);
    std::string said
        = costBenefit
              ? WithArgs(Translate("Main", "Visit # %1, Flower %2, Reward %3, Cost %4, Ratio %5. Total Reward: %6, Total Cost: %7, "
                                           "Ratio: %8",
                                   "the screen reader's line after a visit: the log's columns, then the totals"),
                         {values[0], values[1], values[2], values[3], values[4], totalReward, totalCost, ratio})
              : WithArgs(Translate("Main", "Visit # %1, Flower %2, Reward %3, Cost %4. Total Reward: %5, Total Cost: %6",
                                   "the screen reader's line after a visit: the log's columns, then the totals"),
                         {values[0], values[1], values[2], values[3], totalReward, totalCost});
    for (const std::string &closingLine : closing) {
        const std::string text = simplified(closingLine);
        if (!text.empty() && text.front() != '-')
            said = WithArgs(Translate("Main", "%1. %2", "the screen reader's line after a visit: what it said, then a closing line"),
                            {said, text});
    }
    return said;
}
