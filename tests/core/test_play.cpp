// SPDX-License-Identifier: GPL-3.0-or-later
// Play: a press, the steps of its flight, the landing and its booking, on meadows a test
// lays out itself; the line of a flight; the random cue's draws.
#include "core/play.h"

#include "core/logtext.h"
#include "tests/core/corefixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using corefixture::Arranged;

// Walks a FlightLine from its first point to done(), keeping every point next() hands out, then
// checks the count against stepCount() of a fresh line with the same ends, so stepCount agrees
// with a full walk without taking any step itself.
std::vector<FieldPoint> Steps(FieldPoint from, FieldPoint to)
{
    FlightLine line(from, to);
    std::vector<FieldPoint> steps;
    while (!line.done())
        steps.push_back(line.next());
    EXPECT_EQ(static_cast<int32_t>(steps.size()), FlightLine(from, to).stepCount());
    return steps;
}

TEST(FlightLineTest, EveryKindOfLine)
{
    struct Case
    {
        const char *why;
        FieldPoint from, to;
        std::vector<FieldPoint> steps;
    };
    // Each case lists every point of the flight, both ends included. In the halves case x leads
    // and y is 0.5 at x 1 and 1.5 at x 3, rounding to 0 and 2. In the steep case y leads and x is
    // 0.25, 0.5 and 0.75 at y 1, 2 and 3, giving 0, 0 and 1.
    const std::vector<Case> cases = {
        {"no move: one step on the spot", {100, 100}, {100, 100}, {{100, 100}}},
        {"level, to the right", {10, 200}, {13, 200}, {{10, 200}, {11, 200}, {12, 200}, {13, 200}}},
        {"level, to the left", {13, 200}, {11, 200}, {{13, 200}, {12, 200}, {11, 200}}},
        {"straight down: the vertical slope keeps x", {5, 0}, {5, 3}, {{5, 0}, {5, 1}, {5, 2}, {5, 3}}},
        {"straight up", {5, 3}, {5, 1}, {{5, 3}, {5, 2}, {5, 1}}},
        {"a diagonal goes to y", {0, 0}, {3, -3}, {{0, 0}, {1, -1}, {2, -2}, {3, -3}}},
        {"halves go to the even neighbour", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}}},
        {"steep: y leads, x follows the line", {0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},
    };
    // The why text names the failing case in the test output.
    for (const Case &c : cases)
        EXPECT_EQ(Steps(c.from, c.to), c.steps) << c.why;
}

TEST(FlightLineTest, EveryLineEndsOnItsTargetOneAxisPixelAStep)
{
    // A fixed seed keeps the 500 random flights the same on every run, so a failure can be
    // repeated.
    std::mt19937 engine(31);
    std::uniform_int_distribution<int32_t> place(0, 480);
    for (int i = 0; i < 500; ++i) {
        const FieldPoint from{place(engine), place(engine)};
        const FieldPoint to{place(engine), place(engine)};
        const std::vector<FieldPoint> steps = Steps(from, to);
        ASSERT_EQ(steps.front(), from);
        ASSERT_EQ(steps.back(), to);
        // Neighbouring points may differ by at most one pixel on each axis, so the bee never
        // jumps.
        for (std::size_t s = 1; s < steps.size(); ++s)
            ASSERT_LE(std::max(std::abs(steps[s].x - steps[s - 1].x), std::abs(steps[s].y - steps[s - 1].y)), 1);
    }
    // A line to its own start yields its one point; asking for another after done() throws
    // logic_error.
    FlightLine line({0, 0}, {0, 0});
    line.next();
    EXPECT_THROW(line.next(), std::logic_error);
}

// A game on flowers 1 (corner 100, 100) and 2 (corner 200, 100), the bee at (300, 300).
class PlayTest : public ::testing::Test
{
protected:
    // The bee starts at (110, 150), as the first flight test shows. The flowers' target points lie
    // 10 pixels inside their corners: (110, 110) and (210, 110).
    void SetUp() override { play.Start(Arranged({{100, 100}, {200, 100}}, 110, 150)); }

    // Presses 15 pixels right and below flower k's corner, inside its box; gives nullopt when the
    // press is refused.
    std::optional<Takeoff> press(int32_t k) { return play.Press(play.meadow()[k].x + 15, play.meadow()[k].y + 15, options); }

    // Ticks until the bee has arrived; the steps shown.
    std::vector<FlightStep> fly()
    {
        std::vector<FlightStep> steps;
        // Tick gives one step per call while the bee is moving and nothing once it has arrived,
        // which ends the loop.
        while (std::optional<FlightStep> step = play.Tick())
            steps.push_back(*step);
        return steps;
    }

    Play play;
    // Default options, shared by press() and Land() within one test.
    PlayOptions options;
};

TEST_F(PlayTest, APressFliesStepByStepAndTheLandingBooks)
{
    const std::optional<Takeoff> takeoff = press(1);
    ASSERT_TRUE(takeoff);
    EXPECT_EQ(takeoff->visit.index, 1);
    EXPECT_EQ(takeoff->line, VisitLine(takeoff->visit, true, "."));
    // Straight up from y 150 to y 110 is 40 pixels, so 41 points counting both ends.
    EXPECT_EQ(takeoff->steps, 41) << "from y 150 to 110";
    EXPECT_TRUE(play.Flying());
    EXPECT_FALSE(press(2)) << "one flight at a time";
    // Landing is only accepted after the last step has been shown.
    EXPECT_FALSE(play.Land(options)) << "the bee has not arrived";

    const std::vector<FlightStep> steps = fly();
    ASSERT_EQ(steps.size(), 41u);
    EXPECT_EQ(play.TickCount(), 41);
    // The bee's start and wing frame 0 are what the first step must erase.
    FieldPoint at{110, 150};
    int32_t frame = 0;
    for (const FlightStep &step : steps) {
        EXPECT_EQ(step.erased, at) << "each step erases the bee where the last one drew it";
        EXPECT_EQ(step.erasedFrame, frame);
        EXPECT_EQ(step.wingFrame, 1 - frame) << "the wings alternate";
        at = step.bee;
        frame = step.wingFrame;
        // Only the final step is marked last.
        EXPECT_EQ(step.last, &step == &steps.back());
    }
    EXPECT_EQ(at, (FieldPoint{110, 110}));
    // Flower 1's box holds the anchor from y 130 up, the bee's middle (anchor + 10) from y 120 up.
    EXPECT_EQ(steps.front().repairs, (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(steps.back().repairs, (std::array<int32_t, 2>{1, 1}));
    // Step 25 draws the bee at y 125 (150 - 25), between the two thresholds in the comment above.
    EXPECT_EQ(steps[25].repairs, (std::array<int32_t, 2>{0, 1})) << "y 125: the anchor on the flower, the middle not";
    EXPECT_EQ(play.bee(), (FieldPoint{110, 110}));
    EXPECT_EQ(play.wingFrame(), 0) << "at rest on the target";
    EXPECT_TRUE(play.Flying()) << "until the landing is booked";

    // The booking carries the same line as the takeoff, so the log line is known from the press.
    // The run's last flower is set only now.
    const std::optional<Booking> booking = play.Land(options);
    ASSERT_TRUE(booking);
    EXPECT_EQ(booking->line, takeoff->line);
    EXPECT_EQ(booking->visit.index, 1);
    EXPECT_FALSE(play.Flying());
    EXPECT_EQ(play.run().LastFlower(), 1);
    // The run is far from its end, so there is no closing block.
    EXPECT_TRUE(booking->closing.empty());
    EXPECT_FALSE(play.Land(options)) << "booked once";
    EXPECT_FALSE(play.Tick());
}

TEST_F(PlayTest, CostsAreMeasuredFromWhereTheBeeIsNow)
{
    // Before any flight the cost runs from the bee's start (110, 150) to flower 2's target (210,
    // 110).
    EXPECT_EQ(play.CostFromBee(2), play.meadow().LegCost(110, 150, 210, 110));
    ASSERT_TRUE(press(2));
    for (int i = 0; i < 30; ++i)
        play.Tick();
    const FieldPoint bee = play.bee();
    // The line to (210, 110) has x leading, from 110. After 30 ticks the bee sits on the 30th
    // point, x 110 + 29 = 139.
    EXPECT_EQ(bee.x, 139);
    EXPECT_EQ(play.CostFromBee(1), play.meadow().LegCost(bee.x, bee.y, 110, 110));
    EXPECT_EQ(play.FlowerDescription(1), "Azalea, reward 1, cost " + std::to_string(play.CostFromBee(1)) + " from here");
    fly();
    play.Land(options);
    // Flower 2 has been paid out and the bee sits on its target, so both reward and cost read 0.
    EXPECT_EQ(play.FlowerDescription(2), "Poppy, reward 0, cost 0 from here, visited last");
    EXPECT_EQ(play.FlowerNearestBee(), 2);
    // Flower 1 lies left of flower 2 on the same row. With no flower above, Up yields 0.
    EXPECT_EQ(play.CursorMove(2, CursorDirection::Left), 1);
    EXPECT_EQ(play.CursorMove(2, CursorDirection::Up), 0);
}

TEST_F(PlayTest, AResetDuringAFlightBooksNothing)
{
    ASSERT_TRUE(press(1));
    play.Tick();
    // A new Start while the bee is in flight drops the flight without booking it.
    play.Start(Arranged({{100, 100}, {200, 100}}, 300, 300));
    EXPECT_FALSE(play.Flying());
    EXPECT_FALSE(play.Tick()) << "the old flight is over";
    EXPECT_FALSE(play.Land(options));
    EXPECT_EQ(play.bee(), (FieldPoint{300, 300}));
    EXPECT_EQ(play.wingFrame(), 0);
    EXPECT_EQ(play.run().VisitCount(), 0);
    EXPECT_TRUE(press(1)) << "the new run takes presses";
}

TEST_F(PlayTest, AnAbandonedFlightStaysCountedAndTheBeeWhereItWas)
{
    ASSERT_TRUE(press(2));
    play.Tick();
    play.Tick();
    const FieldPoint stopped = play.bee();
    // Abandon stops the bee where it was last drawn. The begun visit stays in VisitCount but never
    // reaches the route. Because nothing was booked, flower 2 is not the last flower, so it may be
    // pressed again at once.
    play.Abandon();
    EXPECT_FALSE(play.Flying());
    EXPECT_FALSE(play.Land(options));
    EXPECT_EQ(play.bee(), stopped);
    EXPECT_EQ(play.wingFrame(), 0);
    EXPECT_EQ(play.run().VisitCount(), 1);
    EXPECT_TRUE(play.run().route().empty());
    const std::optional<Takeoff> again = press(2);
    ASSERT_TRUE(again) << "presses are taken again, the same flower too";
    // The new leg is costed from the stopped point, not from the bee's start.
    EXPECT_EQ(again->visit.cost, play.meadow().LegCost(stopped.x, stopped.y, 210, 110));
}

TEST_F(PlayTest, TheLastLandingClosesTheRunAndSaysSo)
{
    Meadow meadow = Arranged({{100, 100}, {200, 100}}, 110, 150);
    // One visit per rule setting gives visitsPerRun() of eight here.
    meadow.rules.visits = 1; // eight visits
    meadow.rules.currency = Currency::NetGain;
    play.Start(meadow);
    options.separator = ",";
    std::optional<Booking> booking;
    for (int n = 1; n <= meadow.visitsPerRun(); ++n) {
        ASSERT_FALSE(play.EndOfRunNoticeDue());
        // n % 2 + 1 alternates flowers 2, 1, 2, ... so no press hits the flower just visited.
        // Visit 8 lands on flower 1, already paid, hence Reward 0 in the announcement.
        ASSERT_TRUE(press(n % 2 + 1));
        fly();
        booking = play.Land(options);
        ASSERT_TRUE(booking);
        // Only the last booking carries the closing block.
        EXPECT_EQ(booking->closing.empty(), n < meadow.visitsPerRun());
    }
    EXPECT_TRUE(play.EndOfRunNoticeDue());
    const ::Run &run = play.run();
    // The expected closing block is rebuilt from the run's totals with the same "," separator:
    // summary lines, then the experiment's lines.
    std::vector<std::string> closing = RunSummaryLines(run.TotalReward(), run.TotalCost(), run.RewardCostRatio(), true, true, ",");
    for (const std::string &line : ExperimentLines(meadow.rules, run.TotalReward(), run.TotalCost(), true))
        closing.push_back(line);
    EXPECT_EQ(booking->closing, closing);
    EXPECT_EQ(booking->totalReward, WholeText(run.TotalReward()));
    EXPECT_EQ(booking->ratio, FormatRatio(run.RewardCostRatio(), ","));
    EXPECT_TRUE(booking->endOfRunCue);
    // Each value after its column's name, the totals, then the closing block without its rule.
    const std::string said = booking->announcement;
    // The first sentence names each column before its value. The "," separator shows in the ratio
    // text 0,000.
    EXPECT_EQ(said.substr(0, said.find(". ")), "Visit # " + std::to_string(meadow.visitsPerRun()) + ", Flower Azalea, Reward 0, Cost " +
                                                  std::to_string(booking->visit.cost) + ", Ratio 0,000");
    EXPECT_NE(said.find(". Total Reward: " + booking->totalReward + ", Total Cost: " + booking->totalCost + ", Ratio: " +
                        booking->ratio + ". Total Reward: " + booking->totalReward + ". "),
              std::string::npos)
        << said;
    // The rule line of the closing block is not spoken.
    EXPECT_EQ(said.find("---"), std::string::npos);
    // The announcement speaks the tab in a closing line as a space, so the last line is compared
    // in that form.
    const std::string netGain = closing.back().replace(closing.back().find('\t'), 1, " ");
    EXPECT_EQ(said.substr(said.size() - netGain.size()), netGain) << "the experiment's lines are said last";
}

TEST(VisitAnnouncementTest, WithoutTheRatioColumn)
{
    // With the ratio flag false, the ratio column and its total are left out. Tabs inside the
    // closing lines become spaces, the rule line is dropped and the double space after "End of
    // run." is spoken as one.
    EXPECT_EQ(VisitAnnouncement("3\tDaisy\t8\t40", false, "20", "96", "", {}),
              "Visit # 3, Flower Daisy, Reward 8, Cost 40. Total Reward: 20, Total Cost: 96");
    EXPECT_EQ(VisitAnnouncement("1\tRose\t7\t70\t0.100", true, "7", "70", "0.100",
                                {"Total Reward:\t7", std::string(RuleLine), "End of run.  Click Reset to run again."}),
              "Visit # 1, Flower Rose, Reward 7, Cost 70, Ratio 0.100. Total Reward: 7, Total Cost: 70, Ratio: 0.100. "
              "Total Reward: 7. End of run. Click Reset to run again.");
}

TEST(RandomCueTest, OneDrawAVisitAndASecondOnlyForACue)
{
    // A seed whose first real falls below 1 in 100, and one whose does not.
    const auto firstSeed = [](bool below) {
        // Tries seeds from 1 upward until the first real drawn is, or is not, below 0.01, as
        // asked.
        RandomGenerator probe;
        for (uint32_t seed = 1;; ++seed) {
            probe.seed(seed);
            if ((probe.randomReal() < 0.01) == below)
                return seed;
        }
    };
    const uint32_t hit = firstSeed(true);
    RandomGenerator probe;
    RandomGenerator generator;
    generator.seed(hit);
    probe.seed(hit);
    probe.randomReal();
    // Replays the same seed: one real, then the cue number 1 to RandomCueCount that a second draw
    // picks.
    const int32_t expected = probe.random(RandomCueCount) + 1;
    EXPECT_EQ(DrawRandomCue(generator, true), expected);
    // Two draws: the real that chose to play a cue, and the cue itself. Seeding resets the draw
    // count, as the next check shows.
    EXPECT_EQ(generator.draws(), 2u);

    generator.seed(hit);
    EXPECT_EQ(DrawRandomCue(generator, false), 0);
    EXPECT_EQ(generator.draws(), 0u) << "random sounds off: no draw at all";

    const uint32_t seed = firstSeed(false);
    generator.seed(seed);
    // A first real of 0.01 or more means no cue and no second draw.
    EXPECT_EQ(DrawRandomCue(generator, true), 0);
    EXPECT_EQ(generator.draws(), 1u);
}

} // namespace
