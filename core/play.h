// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/cursor.h"
#include "core/experiment.h"
#include "core/language.h"
#include "core/random.h"
#include "core/run.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game as it is played, one value for both front ends: the run on its meadow, the visit
// in flight with its log line and its line across the field, the bee (one anchor, one wing
// frame) and the game's one generator. A front end hands in presses and ticks and draws what
// comes back; every rule of play (which press is a visit, each step of a flight, what a
// landing books and says, which cues sound) is decided here.

// Timer1's period in milliseconds: a flight shows one step per tick.
constexpr int32_t FlightStepMs = 25;
// The random cues a visit may be followed by, numbered 1 to RandomCueCount.
constexpr int32_t RandomCueCount = 5;
// The totals' captions, before their values, as the totals panel and the announcements show them.
constexpr std::string_view TotalRewardCaption = QT_TRANSLATE_NOOP("Main", "Total Reward:");
constexpr std::string_view TotalCostCaption = QT_TRANSLATE_NOOP("Main", "Total Cost:");
constexpr std::string_view RatioCaption = QT_TRANSLATE_NOOP("Main", "Ratio:");

// The straight line of one flight, fixed at its start: the longer axis moves one pixel a
// step and the other follows the line, rounded once, a half to the even neighbour. The first
// step is the bee's own place, the last the target; a tie of the axes goes to y.
class FlightLine
{
public:
    FlightLine() = default;
    FlightLine(FieldPoint from, FieldPoint to);

    // How many steps the flight shows in all.
    int32_t stepCount() const;
    bool done() const { return m_done; }
    // The anchor of the next step; raises std::logic_error after the last.
    FieldPoint next();

private:
    bool m_xMajor = false;
    float m_m = 0;
    float m_b = 0;
    int32_t m_first = 0;
    int32_t m_next = 0; // the major coordinate of the next step
    int32_t m_last = 0; // and of the last, the target's
    int32_t m_direction = 1;
    bool m_done = true;
};

// What the settings say about play, read by the front end when it presses and lands.
struct PlayOptions
{
    bool costBenefit = true; // CostBenefitOption: the ratio column and total
    bool displaySummary = true; // DisplaySummaryInfo: the closing block's summary
    bool randomSounds = true; // PlayRandomSounds
    bool soundAfter15 = true; // PlaySoundAfter15
    std::string separator = "."; // the decimal separator of the texts
};

// An accepted press: the visit, its log line (written when the press was taken) and how
// many ticks its flight takes.
struct Takeoff
{
    VisitRecord visit;
    std::string line;
    int32_t steps = 0;
};

// One step of a flight as it is drawn: erase the bee where it was in the frame it had, draw
// the flowers to repair again in order (0: none), draw the bee at its new anchor. After the
// last step the bee rests at the target in frame 0 and the visit waits for Land.
struct FlightStep
{
    FieldPoint erased;
    int32_t erasedFrame = 0;
    FieldPoint bee;
    int32_t wingFrame = 0;
    // The flower under the bee's middle first, then the one under its anchor on top.
    std::array<int32_t, 2> repairs{};
    bool last = false;
};

// A landing booked: what the front end writes, says and sounds.
struct Booking
{
    VisitRecord visit;
    std::string line; // the visit's log line
    // The totals as the totals panel shows them; the ratio empty without the ratio option.
    std::string totalReward;
    std::string totalCost;
    std::string ratio;
    // After the run's last visit: the closing block and, under an experiment, its lines.
    std::vector<std::string> closing;
    // The visit as a screen reader speaks it.
    std::string announcement;
    int32_t randomCue = 0; // 1 to RandomCueCount, 0 for none
    bool endOfRunCue = false; // after the random cue
};

class Play
{
public:
    // Before the first Reset: no run, every press refused, the bee at (0, 0).
    Play() = default;

    // The game's one generator: layouts, bee starts and the random cue.
    RandomGenerator &generator() { return m_generator; }
    const RandomGenerator &generator() const { return m_generator; }

    // A run start (Reset) on the field's meadow, laid out by the game's generator: a flight
    // under way ends at once and its visit books nothing; the bee rests at the start.
    const Meadow &Start(const FieldId &field);
    // The same on a meadow of one's own, the generator untouched.
    void Start(Meadow meadow);

    // The field of the run, its seed under its rules; none before the first Reset and for
    // a meadow of one's own.
    const std::optional<FieldId> &field() const { return m_field; }
    const Run &run() const { return m_run; }
    const Meadow &meadow() const { return m_run.meadow(); }
    // The bee: the run's anchor, moved by every step, and its wing frame (0 at rest).
    FieldPoint bee() const { return {m_run.BeeX(), m_run.BeeY()}; }
    int32_t wingFrame() const { return m_wingFrame; }
    // A visit is in flight: from an accepted press until it is booked or given up.
    bool Flying() const { return m_run.Flying(); }
    bool EndOfRunNoticeDue() const { return m_run.EndOfRunNoticeDue(); }
    // Ticks since the flight under way (or the last one) started.
    int32_t TickCount() const { return m_tickCount; }

    // A press on the field: the visit the run takes, with its line and flight; none when
    // the run refuses it (no run, a flight under way, no flower, the flower visited last).
    std::optional<Takeoff> Press(int32_t px, int32_t py, const PlayOptions &options);
    // Timer1Timer: one tick, so the next step; none without a flight or once the bee has
    // arrived.
    std::optional<FlightStep> Tick();
    // The bee has arrived: the visit is booked into the run and the booking returned, its
    // random cue drawn from the game's generator when the options have random sounds.
    // None unless the last step has been shown.
    std::optional<Booking> Land(const PlayOptions &options);
    // The flight could not be shown: its visit stays counted and priced but is never booked,
    // the bee rests where the last step left it, and presses are taken again.
    void Abandon();

    // The keyboard cursor: the flower an arrow moves to from flower `from` (0 for none), and
    // the flower nearest the bee (0 before the first layout).
    int32_t CursorMove(int32_t from, CursorDirection direction) const;
    int32_t FlowerNearestBee() const;
    // What a visit to flower k would cost from where the bee is now.
    int32_t CostFromBee(int32_t k) const;
    // Flower k as a screen reader names it: "Daisy, reward 8, cost 96 from here", with
    // ", visited last" for the flower visited last.
    std::string FlowerDescription(int32_t k) const;

private:
    void endFlight();

    RandomGenerator m_generator;
    std::optional<FieldId> m_field;
    Run m_run;
    int32_t m_wingFrame = 0;
    int32_t m_tickCount = 0;
    // The flight of the visit in flight (the run's): its line across the field and its log line.
    FlightLine m_line;
    std::string m_logLine;
};

// The cue step after a booked visit: when random sounds are on, one random real from the
// generator, and only when it falls below 1 in 100 a second draw picks the cue (1 to
// RandomCueCount); 0 for none.
int32_t DrawRandomCue(RandomGenerator &generator, bool randomSounds);

// One visit as a screen reader speaks it: the log line with each value after its column's
// name, the run's totals after their captions, and after the last visit the closing block
// without its rule, each part a sentence.
std::string VisitAnnouncement(std::string_view line, bool costBenefit, std::string_view totalReward,
                              std::string_view totalCost, std::string_view ratio,
                              const std::vector<std::string> &closing);
