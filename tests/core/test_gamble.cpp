// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/classgamble.h"
#include "core/fieldcode.h"
#include "core/gamble.h"
#include "core/logtext.h"
#include "core/resultcode.h"
#include "core/routemeasures.h"
#include "core/routes.h"
#include "core/run.h"

#include <gtest/gtest.h>

namespace {

Experiment GambleRules(int32_t gamble, int32_t odds, int32_t need)
{
    Experiment rules;
    rules.gamble = gamble;
    rules.odds = odds;
    rules.need = need;
    return rules;
}

// The chance by listing every outcome: each gamble pays odds x r in one of odds cases.
NeedChance CountedChance(int64_t need, int64_t sure, const std::vector<int32_t> &gambles, int32_t odds)
{
    NeedChance chance;
    for (size_t i = 0; i < gambles.size(); ++i)
        chance.outcomes *= static_cast<uint64_t>(odds);
    for (uint64_t outcome = 0; outcome < chance.outcomes; ++outcome) {
        int64_t total = sure;
        uint64_t rest = outcome;
        for (const int32_t r : gambles) {
            if (rest % static_cast<uint64_t>(odds) == 0)
                total += static_cast<int64_t>(odds) * r;
            rest /= static_cast<uint64_t>(odds);
        }
        chance.favourable += total >= need ? 1 : 0;
    }
    return chance;
}

} // namespace

// The draw is frozen: changing it would change every recomputed gamble run.
TEST(Gamble, DrawsAreFrozen)
{
    const struct
    {
        uint32_t seed;
        int32_t visit, flower, before;
        uint32_t draw;
    } cases[] = {
        {0, 1, 1, 0, 0x0347A28Eu},
        {1, 1, 1, 0, 0x96814217u},
        {77, 3, 42, 17, 0x5570557Au},
        {2147483647, 15, 100, 99, 0x9119DD92u},
        {123456, 20, 7, 8, 0x1761E3EAu}, // the same pair in the other order draws otherwise
        {123456, 20, 8, 7, 0xD5DF7D5Au},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GambleDraw(c.seed, c.visit, c.flower, c.before), c.draw) << c.seed << " " << c.visit << " " << c.flower;
}

// A run on a real meadow: Camel 1 in 2 pays 20 or 0, a revisit 0, a sure flower its reward;
// ScoreRoute gives the same totals, and the mean where asked for.
TEST(Gamble, RunsPayTheDrawnOutcome)
{
    const struct
    {
        uint32_t seed;
        std::vector<int32_t> route;
        std::vector<int32_t> paid;
    } cases[] = {
        {77, {84, 85, 86, 87, 88, 89, 90, 91}, {20, 20, 0, 20, 0, 20, 0, 20}},
        {4242, {84, 85, 86, 87, 88, 89, 90, 91}, {20, 0, 0, 20, 20, 0, 0, 0}},
        {77, {84, 85, 84, 1, 86}, {20, 20, 0, 1, 0}}, // 86 at visit 5 after flower 1 pays nothing
    };
    for (const auto &c : cases) {
        const Meadow meadow = MeadowOf({c.seed, GambleRules(1, 0, 0)});
        ::Run run(meadow);
        int64_t total = 0;
        int64_t mean = 0;
        std::vector<bool> seen(101, false);
        for (size_t i = 0; i < c.route.size(); ++i) {
            const std::optional<VisitRecord> visit = run.BeginVisitOf(c.route[i]);
            ASSERT_TRUE(visit);
            EXPECT_EQ(visit->reward, c.paid[i]) << c.seed << " visit " << i + 1;
            run.CompleteVisit();
            total += c.paid[i];
            mean += seen[c.route[i]] ? 0 : meadow[c.route[i]].reward;
            seen[c.route[i]] = true;
        }
        Route drawn, expected;
        ASSERT_TRUE(ScoreRoute(meadow, c.route, drawn));
        ASSERT_TRUE(ScoreRoute(meadow, c.route, expected, Gambles::Expected));
        EXPECT_EQ(drawn.reward, total);
        EXPECT_EQ(static_cast<int64_t>(run.TotalReward()), total);
        EXPECT_EQ(expected.reward, mean);
        EXPECT_EQ(drawn.cost, expected.cost);
    }
}

// Under 1 in 3 a gamble pays 3 r or 0; a meadow without a gamble pays as it always did.
TEST(Gamble, OddsAndSpecies)
{
    for (const int32_t gamble : {0, 1, 2, 3}) {
        for (const int32_t odds : {0, 1}) {
            const Meadow meadow = MeadowOf({77, GambleRules(gamble, odds, 0)});
            int paying = 0;
            int draws = 0;
            for (int32_t k = 1; k <= meadow.flowerCount(); ++k) {
                for (int32_t before = 0; before <= 30; ++before) {
                    const int32_t paid = GambledReward(meadow, 2, k, before, meadow[k].reward);
                    if (meadow[k].species != meadow.rules.gambleSpecies()) {
                        EXPECT_EQ(paid, meadow[k].reward);
                        continue;
                    }
                    ASSERT_TRUE(paid == 0 || paid == meadow.rules.gambleOdds() * meadow[k].reward) << paid;
                    paying += paid > 0;
                    ++draws;
                }
            }
            if (gamble == 0) {
                EXPECT_EQ(draws, 0);
                continue;
            }
            // The share that pays is near 1 in odds (hundreds of draws, a wide margin).
            const double share = static_cast<double>(paying) / draws;
            EXPECT_NEAR(share, 1.0 / meadow.rules.gambleOdds(), 0.08) << gamble << " " << odds;
        }
    }
}

// Five bits after the patch settings: gamble (6, 5), odds (4), need (3, 2); the last two
// stay reserved. Codes carry them whole.
TEST(Gamble, SettingsInTheCodes)
{
    const uint32_t plain = SettingsBits(GambleRules(0, 0, 1)) & ~(3u << 2);
    EXPECT_EQ(SettingsBits(GambleRules(3, 0, 0)), plain | (3u << 5));
    EXPECT_EQ(SettingsBits(GambleRules(0, 1, 0)) & (1u << 4), 1u << 4);
    EXPECT_EQ(SettingsBits(GambleRules(0, 0, 2)), plain | (2u << 2));
    Experiment read;
    EXPECT_FALSE(ExperimentOfBits(SettingsBits(GambleRules(1, 0, 1)) | 1u, read));
    EXPECT_FALSE(ExperimentOfBits(SettingsBits(GambleRules(1, 0, 1)) | 2u, read));
    for (const int32_t gamble : {0, 1, 2, 3}) {
        for (const int32_t odds : {0, 1}) {
            for (const int32_t need : {0, 1, 2, 3}) {
                FieldId field{123, GambleRules(gamble, odds, need)};
                field.rules.layout = Layout::Patches6;
                const FieldCodeReading reading = DecodeFieldCode(EncodeFieldCode(field));
                ASSERT_EQ(reading.error, CodeError::Ok) << reading.message;
                EXPECT_EQ(reading.field(), field);
                const std::vector<int32_t> flowers = {1, 2, 3, 2, 5};
                const ResultCodeReading result = DecodeResultCode(EncodeResultCode(field, flowers));
                ASSERT_TRUE(result.ok) << result.message;
                EXPECT_EQ(result.field(), field);
            }
        }
    }
}

// The closing block says whether the need was met: a total equal to the need meets it.
TEST(Gamble, NeedLine)
{
    const Experiment rules = GambleRules(1, 0, 2);
    const int32_t need = rules.dayNeed();
    const struct
    {
        float reward;
        const char *line;
    } cases[] = {
        {static_cast<float>(need), " met"},
        {static_cast<float>(need - 1), " not met"},
        {0, " not met"},
    };
    for (const auto &c : cases) {
        for (const bool summary : {true, false}) {
            const std::vector<std::string> lines = ExperimentLines(rules, c.reward, 100, summary);
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[1], std::string(DayNeedPrefix) + std::to_string(need) + c.line);
        }
    }
    EXPECT_EQ(ExperimentLines(GambleRules(1, 0, 0), 50, 100, true).size(), 1u);
    EXPECT_NE(ExperimentSummary(rules).find("gamble Camel 1 in 2; need " + std::to_string(need)), std::string::npos);
}

// The exact chance against a count of every outcome, and edges: no gambles, a need already met,
// one out of reach, gambles of different rewards.
TEST(Gamble, ChanceMatchesACountOfOutcomes)
{
    const struct
    {
        int64_t need, sure;
        std::vector<int32_t> gambles;
        int32_t odds;
    } cases[] = {
        {10, 10, {}, 2},
        {10, 9, {}, 2},
        {0, 0, {5, 5}, 2},
        {30, 0, {10, 10, 10}, 2},
        {31, 0, {10, 10, 10}, 2},
        {61, 0, {10, 10, 10}, 2},
        {25, 5, {10, 3, 7, 1, 10}, 2},
        {25, 5, {10, 3, 7, 1, 10}, 3},
        {40, 12, {8, 8, 5, 10, 10, 1, 2, 3}, 3},
        {100, 40, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, 2},
    };
    for (const auto &c : cases) {
        const NeedChance exact = ChanceToMeetNeed(c.need, c.sure, c.gambles, c.odds);
        const NeedChance counted = CountedChance(c.need, c.sure, c.gambles, c.odds);
        EXPECT_EQ(exact.outcomes, counted.outcomes) << c.need;
        EXPECT_EQ(exact.favourable, counted.favourable) << c.need << " " << c.sure << " odds " << c.odds;
    }
    // Binomial by hand: three gambles of 10 at 1 in 2 (each 20 or 0) against a need of 60 with
    // 20 sure: two of three must pay, 4 of 8 outcomes.
    const NeedChance binomial = ChanceToMeetNeed(60, 20, {10, 10, 10}, 2);
    EXPECT_EQ(binomial.favourable, 4u);
    EXPECT_EQ(binomial.outcomes, 8u);
}

// The chance curve on small meadows against a direct count: each g's route is played on the
// same meadow without the gamble (what every visit would pay for sure), its first visits to
// gamble flowers are counted (exactly g) and every outcome of them listed. A need of 80 in five
// visits is out of the sure flowers' reach on these meadows, so the curve rises with g.
TEST(Gamble, ChanceCurveMatchesACountOfOutcomes)
{
    for (const uint32_t seed : {77u, 4242u, 9001u}) {
        for (const int32_t odds : {0, 1}) {
            Experiment rules = GambleRules(1, odds, 1);
            rules.visits = 0; // five visits
            const Meadow meadow = MeadowOf({seed, rules});
            Experiment sureRules = rules;
            sureRules.gamble = 0;
            const Meadow sure = MeadowOf({seed, sureRules});
            SolveOptions options;
            options.timeLimitSeconds = 30;
            int calls = 0;
            const std::vector<GambleCountPrediction> curve
                = PredictGambleCounts(meadow, options, [&](int done, int total) {
                      EXPECT_EQ(done, ++calls);
                      EXPECT_EQ(total, 6);
                  });
            ASSERT_EQ(curve.size(), 6u);
            EXPECT_EQ(calls, 6);
            for (const GambleCountPrediction &p : curve) {
                ASSERT_TRUE(p.possible()) << seed << " g " << p.gambles;
                EXPECT_TRUE(p.best.proven);
                ::Run run(sure);
                int64_t sureTotal = 0;
                std::vector<int32_t> gambles;
                std::vector<bool> seen(static_cast<size_t>(meadow.flowerCount()) + 1, false);
                for (const int32_t k : p.best.route.flowers) {
                    const std::optional<VisitRecord> visit = run.BeginVisitOf(k);
                    ASSERT_TRUE(visit);
                    run.CompleteVisit();
                    if (!seen[static_cast<size_t>(k)] && meadow[k].species == 6)
                        gambles.push_back(visit->reward);
                    else
                        sureTotal += visit->reward;
                    seen[static_cast<size_t>(k)] = true;
                }
                EXPECT_EQ(static_cast<int32_t>(gambles.size()), p.gambles);
                const NeedChance counted = CountedChance(80, sureTotal, gambles, meadow.rules.gambleOdds());
                EXPECT_EQ(p.chance.favourable, counted.favourable) << seed << " g " << p.gambles;
                EXPECT_EQ(p.chance.outcomes, counted.outcomes) << seed << " g " << p.gambles;
            }
            EXPECT_EQ(curve.front().chance.favourable, 0u) << seed;
            EXPECT_GT(MostLikelyGambleCount(curve), 0) << seed;
        }
    }
}

// The energy-budget rule's line turns on whether the best route without a gamble meets the
// need; the chance reads as a fraction in lowest terms and a percentage.
TEST(Gamble, EnergyBudgetLineAndChanceText)
{
    const auto curve = [](int64_t sureReward) {
        std::vector<GambleCountPrediction> predictions(2);
        predictions[0].best.route.flowers = {1, 2};
        predictions[0].best.route.reward = sureReward;
        predictions[1].gambles = 1;
        return predictions;
    };
    EXPECT_EQ(EnergyBudgetLine(curve(100), 100),
              "Energy-budget rule: the best route without a gamble collects 100, enough for the need of 100, so avoid the gamble.");
    EXPECT_EQ(EnergyBudgetLine(curve(99), 100),
              "Energy-budget rule: the best route without a gamble collects 99, short of the need of 100, so gamble.");
    std::vector<GambleCountPrediction> none = curve(50);
    none[0].best.route.flowers.clear();
    EXPECT_EQ(EnergyBudgetLine(none, 80),
              "Energy-budget rule: the best route without a gamble collects 0, short of the need of 80, so gamble.");
    EXPECT_EQ(EnergyBudgetLine(curve(100), 0), "");
    EXPECT_EQ(EnergyBudgetLine({}, 80), "");

    const struct
    {
        NeedChance chance;
        const char *separator;
        const char *text;
    } texts[] = {
        {{4, 8}, ".", "1/2 = 50.0 %"},
        {{0, 27}, ",", "0/1 = 0,0 %"},
        {{1, 1}, ".", "1/1 = 100.0 %"},
        {{2, 3}, ",", "2/3 = 66,7 %"},
        {{1, 4096}, ".", "1/4096 = 0.0 %"},
    };
    for (const auto &t : texts)
        EXPECT_EQ(ChanceText(t.chance, t.separator), t.text);
}

// "Sure thing or gamble" on its seed and the 19 meadows after it, as the Experiment window
// predicts it: the route most likely to meet the need avoids the Camels where the need is low
// and takes them where it is high, and its chance stays near certain only for the low need.
TEST(Gamble, TheReadyMadeExperimentGoesTheTextbookWayOnTwentyMeadows)
{
    const ReadyExperiment *ready = nullptr;
    for (const ReadyExperiment &each : ReadyExperiments)
        if (each.name == "Sure thing or gamble")
            ready = &each;
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->measure, MeasureName(Measure::GambleShare));
    std::vector<Measures> lowRoutes, highRoutes;
    const MeasureSummary low = PredictMeasures(FieldId{1, ready->first}, PredictionMeadows, SolveOptions{}, {}, &lowRoutes);
    const MeasureSummary high = PredictMeasures(FieldId{1, ready->second}, PredictionMeadows, SolveOptions{}, {}, &highRoutes);
    ASSERT_EQ(low.count, PredictionMeadows);
    ASSERT_EQ(high.count, PredictionMeadows);
    const auto at = [](Measure m) { return static_cast<std::size_t>(m); };
    // Meadow by meadow: no gamble for the low need, met for sure; gambles for the high one.
    for (std::size_t i = 0; i < lowRoutes.size(); ++i) {
        EXPECT_EQ(lowRoutes[i][at(Measure::GambleShare)], 0) << "meadow " << i;
        EXPECT_EQ(lowRoutes[i][at(Measure::PredictedChance)], 1) << "meadow " << i;
        EXPECT_EQ(lowRoutes[i][at(Measure::NeedMet)], 1) << "meadow " << i;
        EXPECT_GT(highRoutes[i][at(Measure::GambleShare)], 0) << "meadow " << i;
        EXPECT_LT(highRoutes[i][at(Measure::PredictedChance)], 1) << "meadow " << i;
    }
    EXPECT_GT(high.mean[at(Measure::GambleShare)], low.mean[at(Measure::GambleShare)] + 0.1);
    EXPECT_GT(high.mean[at(Measure::PredictedChance)], 0.3);
}

// A route's gamble measures: the share of first visits to the gamble species, whether the drawn
// total met the need, and the chance its first visits had; all 0 where the rule is not set.
TEST(Gamble, RouteMeasuresOfTheGamble)
{
    const std::vector<int32_t> route = {84, 85, 86, 87, 88, 89, 90, 91}; // Camels of seed 77, drawn 20 20 0 20 0 20 0 20
    const auto measured = [&](int32_t gamble, int32_t need, const std::vector<int32_t> &flowers) {
        const Measures m = MeasureRoute(MeadowOf({77, GambleRules(gamble, 0, need)}), flowers);
        return std::array<double, 3>{m[static_cast<std::size_t>(Measure::GambleShare)],
                                     m[static_cast<std::size_t>(Measure::NeedMet)],
                                     m[static_cast<std::size_t>(Measure::PredictedChance)]};
    };
    // Eight Camels drawn to 100: a need of 100 is met, 120 not; the chance of 100 or more is
    // five or more paying of eight, 93 of 256; of 120, six or more, 37 of 256.
    EXPECT_EQ(measured(1, 2, route), (std::array<double, 3>{1, 1, 93.0 / 256}));
    EXPECT_EQ(measured(1, 3, route), (std::array<double, 3>{1, 0, 37.0 / 256}));
    EXPECT_EQ(measured(1, 0, route), (std::array<double, 3>{1, 0, 0}));
    EXPECT_EQ(measured(0, 2, route), (std::array<double, 3>{0, 0, 0}));
    // A revisit is no first visit: three first visits, two of them to Camels.
    EXPECT_EQ(measured(1, 0, {84, 85, 84, 1})[0], 2.0 / 3);
    EXPECT_EQ(measured(1, 1, {}), (std::array<double, 3>{0, 0, 0}));
}

// Class Results of a gamble field: each counted pupil's gamble share, drawn total, whether it
// met the need and the chance the route had; the class's share beside the prediction's chance.
TEST(Gamble, ClassResultsShowEachPupilAgainstTheNeed)
{
    Experiment rules = GambleRules(1, 0, 2); // Camel 1 in 2, need 100
    rules.visits = 1; // eight visits
    const FieldId field{77, rules};
    const std::vector<int32_t> camels = {84, 85, 86, 87, 88, 89, 90, 91}; // drawn 20 20 0 20 0 20 0 20
    const std::vector<int32_t> other = {1, 2, 3, 4, 5, 6, 7, 8};
    ClassResults results;
    const std::string pasted = "Ann: " + EncodeResultCode(field, camels) + "\n" + "Ben: " + EncodeResultCode(field, other)
                               + "\n" + "Cy: " + EncodeResultCode(field, {84, 85}) + "\n";
    ASSERT_EQ(AddResultCodes(results, "pasted", pasted), 3u);
    const ClassGamble gamble = ClassGambleOf(results, field);
    EXPECT_EQ(gamble.need, 100);
    ASSERT_EQ(gamble.pupils.size(), 2u); // Cy's two visits do not count
    const PupilGamble &ann = gamble.pupils[0];
    EXPECT_EQ(ann.player, "Ann");
    EXPECT_EQ(ann.gambleShare, 1);
    EXPECT_EQ(ann.reward, 100);
    EXPECT_TRUE(ann.met);
    EXPECT_EQ(ann.chance, 93.0 / 256);
    const Meadow meadow = MeadowOf(field);
    Route ben;
    ASSERT_TRUE(ScoreRoute(meadow, other, ben));
    EXPECT_EQ(gamble.pupils[1].reward, ben.reward);
    EXPECT_EQ(gamble.pupils[1].met, ben.reward >= 100);
    EXPECT_EQ(gamble.met, 1 + (ben.reward >= 100 ? 1 : 0));

    MeasureSummary prediction;
    prediction.count = 20;
    prediction.mean[static_cast<std::size_t>(Measure::PredictedChance)] = 0.6875;
    ClassGamble two = gamble;
    two.met = 1;
    EXPECT_EQ(ClassGambleLine(two, &prediction, ","),
              "1 of 2 counted runs met the day's need of 100 (50,0 %). The prediction's chance to meet it: 68,8 % (mean over 20 meadows).");
    EXPECT_EQ(ClassGambleLine(two, nullptr, "."), "1 of 2 counted runs met the day's need of 100 (50.0 %).");
    // No need, or nobody counted: nothing to say.
    EXPECT_EQ(ClassGambleLine(ClassGambleOf(results, FieldId{77, GambleRules(1, 0, 0)}), nullptr, "."), "");
    two.pupils.clear();
    EXPECT_EQ(ClassGambleLine(two, &prediction, "."), "");
}

// The run report's lines: each gamble first visit with what it paid (a revisit is none), and
// the chance the route had beside whether its drawn total met the need.
TEST(Gamble, ReportLinesNameWhichGamblesPaid)
{
    const struct
    {
        Experiment rules;
        std::vector<int32_t> route;
        std::vector<std::string> lines;
    } cases[] = {
        {GambleRules(1, 0, 2), {84, 85, 86, 87, 88, 89, 90, 91},
         {"Gambles, visit by visit: 1 paid 20, 2 paid 20, 3 paid 0, 4 paid 20, 5 paid 0, 6 paid 20, 7 paid 0, 8 paid 20.",
          "This route's chance to meet the day's need of 100: 93/256 = 36,3 %. It collected 100 and met it."}},
        {GambleRules(1, 0, 3), {84, 85, 86, 87, 88, 89, 90, 91},
         {"Gambles, visit by visit: 1 paid 20, 2 paid 20, 3 paid 0, 4 paid 20, 5 paid 0, 6 paid 20, 7 paid 0, 8 paid 20.",
          "This route's chance to meet the day's need of 120: 37/256 = 14,5 %. It collected 100 and did not meet it."}},
        {GambleRules(1, 0, 0), {84, 85, 84, 1, 86}, {"Gambles, visit by visit: 1 paid 20, 2 paid 20, 5 paid 0."}},
        {GambleRules(1, 0, 0), {1}, {"No visit was a gamble."}},
        {GambleRules(0, 0, 2), {84, 85}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GambleReportLines(MeadowOf({77, c.rules}), c.route, ","), c.lines) << c.route.size();
}
