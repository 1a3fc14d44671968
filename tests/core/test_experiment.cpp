// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/classtable.h"
#include "core/experiment.h"
#include "core/fieldcode.h"
#include "core/logtext.h"
#include "core/meadow.h"
#include "core/resultcode.h"
#include "core/routemeasures.h"
#include "core/run.h"
#include "tests/core/corefixture.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace corefixture;

namespace {

int SettingsThatDiffer(const Experiment &a, const Experiment &b)
{
    return (a.currency != b.currency) + (a.handling != b.handling) + (a.costFactor != b.costFactor)
           + (a.rewards != b.rewards) + (a.counts != b.counts) + (a.layout != b.layout) + (a.visits != b.visits)
           + (a.depletion != b.depletion) + (a.travel != b.travel) + (a.gamble != b.gamble) + (a.odds != b.odds)
           + (a.need != b.need);
}

// The sum of every coordinate, weighted by position, as a fingerprint of a layout.
int64_t Fingerprint(const Meadow &meadow)
{
    int64_t sum = meadow.beeX * 7 + meadow.beeY * 11;
    for (int32_t k = 1; k <= meadow.flowerCount(); ++k)
        sum += k * (meadow[k].x * 3 + meadow[k].y * 5 + meadow[k].species);
    return sum;
}

double MeanNearestNeighbour(const Meadow &meadow)
{
    double sum = 0;
    for (int32_t a = 1; a <= meadow.flowerCount(); ++a) {
        int32_t nearest = 1 << 30;
        for (int32_t b = 1; b <= meadow.flowerCount(); ++b) {
            if (a != b)
                nearest = std::min(nearest, BeeDistance(meadow[a].centreX(), meadow[a].centreY(), meadow[b].centreX(),
                                                        meadow[b].centreY()));
        }
        sum += nearest;
    }
    return sum / meadow.flowerCount();
}

} // namespace

TEST(ExperimentTest, TablesKeepTodaysGameFirstAndReadyMadePairsDifferInOneSetting)
{
    for (int32_t s = 1; s <= SpeciesCount; ++s) {
        EXPECT_EQ(Experiment{}.rewardOf(s), FlowerStats[static_cast<std::size_t>(s - 1)].reward);
        EXPECT_EQ(Experiment{}.countOf(s), FlowerStats[static_cast<std::size_t>(s - 1)].count);
    }
    for (const SpeciesTable &counts : CountsTables)
        EXPECT_EQ(std::accumulate(counts.values.begin(), counts.values.end(), 0), FlowersPerMeadow) << counts.name;
    EXPECT_EQ(Experiment{}.visitsPerRun(), VisitsPerRun);
    EXPECT_EQ(Experiment{}.LegCostOfDistance(50), 40); // Round(4d/5)
    for (const ReadyExperiment &ready : ReadyExperiments) {
        EXPECT_EQ(SettingsThatDiffer(ready.first, ready.second), 1) << ready.name;
        EXPECT_TRUE(ready.first.valid() && ready.second.valid()) << ready.name;
    }
    EXPECT_EQ(ExperimentName(Experiment{}), "");
    EXPECT_EQ(ExperimentName(ReadyExperiments[0].first), "Picky bee (rich plentiful)");
    EXPECT_EQ(ExperimentName(Experiment{Currency::Ratio, 1, 4, 0, 0, Layout::Even, 4}), "Own experiment");
    EXPECT_EQ(ExperimentSummary(Experiment{Currency::NetGain, 2, 8, 2, 1, Layout::Patches12, 6}),
              "net gain; handling cost 8; flight cost 8/5; rewards Steep; counts Rich plentiful; 12 patches; 20 visits");
}

// The windows offer every choice of each setting and name it as the settings list does; a
// choice's value set on the standard rules gives back its text.
TEST(ExperimentTest, EverySettingOffersEachOfItsChoicesWithItsText)
{
    const std::vector<SettingChoices> settings = AllSettingChoices();
    // The settings of a layout of patches: the standard ones, then the two only patches have.
    Experiment clumped;
    clumped.layout = Layout::Patches3;
    const std::vector<SettingText> standard = ExperimentSettings(clumped);
    // The gamble's three follow the nine the settings list always has.
    ASSERT_EQ(settings.size(), standard.size() + 3);
    const std::array<std::size_t, 9> counts = {2, HandlingCosts.size(), MaxCostFactor - MinCostFactor + 1, RewardTables.size(),
                                               CountsTables.size(), PatchCounts.size(), VisitChoices.size(),
                                               DepletionFactors.size(), TravelCosts.size()};
    for (std::size_t i = 0; i < standard.size(); ++i) {
        EXPECT_FALSE(settings[i].gambleOnly) << settings[i].label;
        EXPECT_EQ(settings[i].patchesOnly, i >= ExperimentSettings(Experiment{}).size()) << settings[i].label;
        EXPECT_EQ(settings[i].label, standard[i].label);
        ASSERT_EQ(settings[i].choices.size(), counts[i]) << settings[i].label;
        int standardChoices = 0;
        for (const SettingChoice &choice : settings[i].choices)
            standardChoices += choice.text == standard[i].value;
        EXPECT_EQ(standardChoices, 1) << settings[i].label << ": the game's own choice is offered once";
    }
    EXPECT_EQ(settings[2].choices.front().value, MinCostFactor);
    EXPECT_EQ(settings[2].choices.back().value, MaxCostFactor);
    EXPECT_EQ(settings[0].choices[1].text, ExperimentSettings(Experiment{Currency::NetGain}).at(0).value);

    // Each gamble choice, set alone (the odds with Camel as the gamble), says what the
    // settings list then shows: the species and odds in the "Gamble" row, the need in its own.
    const SettingChoices &species = settings[9], &odds = settings[10], &need = settings[11];
    EXPECT_EQ(species.label, "Gamble species");
    EXPECT_EQ(odds.label, "Gamble odds");
    EXPECT_EQ(need.label, "Day's need");
    EXPECT_FALSE(species.gambleOnly || species.patchesOnly || need.gambleOnly || need.patchesOnly);
    EXPECT_TRUE(odds.gambleOnly);
    EXPECT_FALSE(odds.patchesOnly);
    ASSERT_EQ(species.choices.size(), GambleSpecies.size());
    ASSERT_EQ(odds.choices.size(), GambleOdds.size());
    ASSERT_EQ(need.choices.size(), DayNeeds.size());
    const auto row = [](const Experiment &rules, std::string_view label) {
        for (const SettingText &setting : ExperimentSettings(rules))
            if (setting.label == label)
                return setting.value;
        return std::string("(no row)");
    };
    EXPECT_EQ(species.choices[0].text, "none");
    for (std::size_t v = 1; v < species.choices.size(); ++v) {
        Experiment rules;
        rules.gamble = species.choices[v].value;
        EXPECT_EQ(row(rules, "Gamble"), species.choices[v].text + " 1 in 2");
    }
    const std::array<std::string_view, 2> oddsTexts = {"1 in 2 (pays 2 x r or 0)", "1 in 3 (pays 3 x r or 0)"};
    for (std::size_t v = 0; v < odds.choices.size(); ++v) {
        Experiment rules;
        rules.gamble = 1;
        rules.odds = odds.choices[v].value;
        EXPECT_EQ(odds.choices[v].text, oddsTexts[v]);
        EXPECT_EQ(row(rules, "Gamble"), "Camel " + odds.choices[v].text.substr(0, 6));
    }
    for (const SettingChoice &choice : need.choices) {
        Experiment rules;
        rules.need = choice.value;
        EXPECT_EQ(row(rules, "Day's need"), choice.value == 0 ? "(no row)" : choice.text);
    }
}

TEST(ExperimentTest, EachSettingActsOnTheRunAsTheLogShows)
{
    // Flower 1's centre lies 50 from the bee, flower 2's 30 beyond it.
    Meadow meadow = Arranged({{90, 90}, {120, 90}}, 50, 100);
    meadow.rules.handling = 2; // 8 per visit
    meadow.rules.costFactor = 8; // a leg costs Round(8d/5)
    meadow.rules.visits = 0; // runs of five visits
    meadow.rules.currency = Currency::NetGain;
    ::Run run(meadow);
    const VisitRecord first = Visit(run, 1);
    EXPECT_EQ(first.cost, (8 * 50 + 2) / 5 + 8);
    EXPECT_EQ(VisitLine(first, true, "."), "1\tAzalea\t1\t88\t0.011");
    const VisitRecord second = Visit(run, 2);
    EXPECT_EQ(second.cost, (8 * 30 + 2) / 5 + 8);
    Visit(run, 1); // a revisit pays nothing and still pays the handling cost
    Visit(run, 2);
    EXPECT_FALSE(run.EndOfRunNoticeDue());
    const VisitRecord last = Visit(run, 1);
    EXPECT_TRUE(last.runEnded);
    EXPECT_TRUE(run.EndOfRunNoticeDue());
    EXPECT_FALSE(run.BeginVisitOf(2)); // the run is over after five visits
    EXPECT_EQ(run.TotalCost(), 88.0f + 56.0f * 4);
    EXPECT_EQ(ExperimentLines(run.meadow().rules, run.TotalReward(), run.TotalCost(), true),
              (std::vector<std::string>{"Experiment:\tOwn experiment: net gain; handling cost 8; flight cost 8/5; 5 visits",
                                        "Net gain:\t-309"}));
    EXPECT_EQ(ExperimentLines(run.meadow().rules, run.TotalReward(), run.TotalCost(), false).size(), 1u);
    EXPECT_TRUE(ExperimentLines(Experiment{}, 3, 120, true).empty());
}

TEST(ExperimentTest, RewardsCountsAndPatchesShapeTheLaidOutMeadow)
{
    // The standard rules keep the described layout bit for bit.
    EXPECT_EQ(Fingerprint(MeadowOf(FieldId{1, {}})), Fingerprint(MeadowOfSeed(1)));

    Experiment rules;
    rules.rewards = 2;
    rules.counts = 6;
    const Meadow tables = MeadowOf(FieldId{1, rules});
    std::array<int32_t, SpeciesCount> counts{};
    for (const flower &f : tables.flowers) {
        ++counts[static_cast<std::size_t>(f.species - 1)];
        EXPECT_EQ(f.reward, RewardTables[2].values[static_cast<std::size_t>(f.species - 1)]);
    }
    EXPECT_EQ(counts, CountsTables[6].values);

    // The patchy layouts, frozen, and clumped: flowers stand closer to their neighbours.
    const struct
    {
        Layout layout;
        int64_t fingerprint;
    } frozen[] = {{Layout::Patches3, 11976021}, {Layout::Patches6, 11107413}, {Layout::Patches12, 10569851}};
    const double even = MeanNearestNeighbour(MeadowOfSeed(2026));
    for (const auto &[layout, fingerprint] : frozen) {
        Experiment patchy;
        patchy.layout = layout;
        const Meadow meadow = MeadowOf(FieldId{2026, patchy});
        EXPECT_EQ(Fingerprint(meadow), fingerprint) << patchy.patchCount();
        EXPECT_EQ(meadow.flowerCount(), FlowersPerMeadow);
        for (int32_t k = 1; k <= meadow.flowerCount(); ++k) {
            const flower &f = meadow[k];
            EXPECT_TRUE(f.x >= 1 && f.x <= 470 && f.y >= 1 && f.y <= 470) << k;
            Meadow others = meadow;
            others.flowers.erase(others.flowers.begin() + (k - 1));
            EXPECT_TRUE(others.IsClearOfFlowers(f.x, f.y)) << k;
        }
        EXPECT_TRUE(meadow.IsClearOfFlowers(meadow.beeX, meadow.beeY));
        EXPECT_LT(MeanNearestNeighbour(meadow), even) << patchy.patchCount();
    }
}

TEST(ExperimentTest, MeasuresOfARouteAndAPredictionFromAFixedSample)
{
    // Species 1 and 2 are the poorest under the standard rewards.
    const Meadow meadow = Arranged({{90, 90}, {120, 90}, {150, 90}}, 50, 100);
    const Measures m = MeasureRoute(meadow, {1, 2, 1, 3});
    EXPECT_EQ(m[static_cast<std::size_t>(Measure::Species)], 3);
    EXPECT_EQ(m[static_cast<std::size_t>(Measure::PoorShare)], 0.75);
    EXPECT_EQ(m[static_cast<std::size_t>(Measure::Revisits)], 1);
    EXPECT_EQ(m[static_cast<std::size_t>(Measure::MeanFlight)], (50 + 30 + 30 + 60) / 4.0);
    EXPECT_EQ(m[static_cast<std::size_t>(Measure::NetGain)], 1 + 2 + 3 - (40 + 24 + 24 + 48));

    // The same sample gives the same prediction; the sample follows the seed.
    const FieldId field{7, ReadyExperiments[5].first};
    EXPECT_EQ(PredictionSample(field, 3)[2].seed, 9u);
    EXPECT_EQ(PredictionSample(FieldId{0x7fffffffu, {}}, 2)[1].seed, 0u);
    SolveOptions options;
    options.timeLimitSeconds = 30;
    int calls = 0;
    const MeasureSummary once = PredictMeasures(field, 3, options, [&calls](int done, int total) {
        ++calls;
        EXPECT_EQ(total, 3);
        EXPECT_EQ(done, calls);
    });
    EXPECT_EQ(once.count, 3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(PredictMeasures(field, 3, options).mean, once.mean);
    // Each meadow's measures come back in the sample's order: the first is the seed's own meadow.
    std::vector<Measures> routes;
    EXPECT_EQ(PredictMeasures(field, 3, options, {}, &routes).mean, once.mean);
    ASSERT_EQ(routes.size(), 3u);
    EXPECT_EQ(Summarise(routes).mean, once.mean);
    const Meadow own = MeadowOf(field);
    EXPECT_EQ(routes.front(), MeasureRoute(own, SolveBestRoute(own, options).route.flowers));
}

TEST(ExperimentTest, AClassUnderAnExperimentIsRecomputedRankedAndExportedWithItsSettings)
{
    const FieldId netGain{31, ReadyExperiments[1].second};
    const FieldId shortDay{31, ReadyExperiments[5].first}; // five visits
    const Meadow gainMeadow = MeadowOf(netGain);
    const Meadow shortMeadow = MeadowOf(shortDay);
    const Route nearest = RuleForager(gainMeadow, Forager::Nearest, 15);
    const Route richest = RuleForager(gainMeadow, Forager::Richest, 15);
    const Route shortRun = RuleForager(shortMeadow, Forager::Greedy, 5);
    ClassResults results;
    const std::string pasted = "Ann: " + EncodeResultCode(netGain, nearest.flowers) + "\n"
                               + "Ben: " + EncodeResultCode(netGain, richest.flowers) + "\n"
                               + "Cy: " + EncodeResultCode(shortDay, shortRun.flowers) + "\n"
                               + "Dee: " + EncodeResultCode(shortDay, {shortRun.flowers[0], shortRun.flowers[1]}) + "\n"
                               + "Eve: " + EncodeResultCode(31u, {5, 6}) + "\n";
    ASSERT_EQ(AddResultCodes(results, "pasted", pasted), 5u);
    ASSERT_EQ(results.fields.size(), 3u); // one seed, three sets of rules
    for (FieldStanding *field : OpenFields(results))
        SolveField(*field, SolveOptions{});

    const std::vector<ClassRow> rows = ClassRows(results);
    // On the net-gain field the higher net gain ranks first, whatever the ratios say.
    const bool annAhead = nearest.reward - nearest.cost > richest.reward - richest.cost;
    EXPECT_EQ(rows[0].rank, annAhead ? 1 : 2);
    EXPECT_EQ(rows[1].rank, annAhead ? 2 : 1);
    EXPECT_EQ(rows[2].status, RowStatus::Ok); // five visits make a whole run there
    EXPECT_EQ(rows[3].status, RowStatus::Incomplete);
    EXPECT_EQ(rows[4].status, RowStatus::Incomplete); // a standard field still wants 15
    EXPECT_EQ(rows[0].field, EncodeFieldCode(netGain));

    const std::string table = ClassTableText(results, ".");
    const std::string header = table.substr(0, table.find("\r\n"));
    EXPECT_EQ(header, std::string(ClassTableHeader) + "\t" + std::string(ClassTableExperimentHeader));
    const std::string annLine = table.substr(table.find("\r\n") + 2, table.find("\r\n", table.find("\r\n") + 2) - table.find("\r\n") - 2);
    EXPECT_NE(annLine.find("\t" + std::to_string(nearest.reward - nearest.cost) + "\tnet gain (reward - cost)\t0\t1/5 of the distance\t"),
              std::string::npos)
        << annLine;

    // The class's measures of a field are those of its counted runs.
    const MeasureSummary shortClass = ClassMeasures(results, shortDay);
    EXPECT_EQ(shortClass.count, 1);
    EXPECT_EQ(shortClass.mean, MeasureRoute(shortMeadow, shortRun.flowers));
}

TEST(ExperimentTest, AnExportedClassKeepsOneColumnPerSettingOnEveryRow)
{
    Experiment clumped;
    clumped.layout = Layout::Patches6;
    Experiment depleted = clumped;
    depleted.depletion = 1;
    depleted.travel = 2;
    Experiment gamble;
    gamble.gamble = 1;
    gamble.need = 1;
    const auto tableOf = [](const std::vector<FieldId> &fields) {
        ClassResults results;
        std::string pasted;
        for (const FieldId &field : fields)
            pasted += "Ann: " + EncodeResultCode(field, {5, 6}) + "\n";
        EXPECT_EQ(AddResultCodes(results, "pasted", pasted), fields.size());
        return ClassTableText(results, ".");
    };
    const auto lines = [](const std::string &table) {
        std::vector<std::string> result;
        for (std::size_t at = 0; at < table.size();) {
            const std::size_t end = table.find("\r\n", at);
            result.push_back(table.substr(at, end - at));
            at = end + 2;
        }
        return result;
    };
    const auto columns = [](const std::string &line) { return std::count(line.begin(), line.end(), '\t') + 1; };
    const std::string sevenSettings = std::string(ClassTableHeader) + "\t" + std::string(ClassTableExperimentHeader);

    // A layout of patches without their rules exports as tables did before patches ran dry.
    const std::vector<std::string> plain = lines(tableOf({FieldId{7, Experiment{}}, FieldId{7, clumped}}));
    EXPECT_EQ(plain.front(), sevenSettings);
    for (const std::string &line : plain)
        EXPECT_EQ(columns(line), columns(sevenSettings)) << line;

    // Patch and gamble rules add named columns, and every row has them, empty where its field has none.
    const std::vector<std::string> mixed = lines(tableOf({FieldId{7, Experiment{}}, FieldId{7, clumped}, FieldId{7, depleted}, FieldId{7, gamble}}));
    EXPECT_EQ(mixed.front(), sevenSettings + "\tpatches run dry\ttravel between patches\tgamble\tday's need");
    for (const std::string &line : mixed)
        EXPECT_EQ(columns(line), columns(mixed.front())) << line;
    EXPECT_NE(mixed[3].find("\t" + std::to_string(depleted.travelCost()) + "\t\t"), std::string::npos) << mixed[3];
}

TEST(ExperimentTest, ThePoorestTwoSpeciesFollowTheRewardsTiesByTableOrder)
{
    const struct
    {
        int32_t rewards; // index into RewardTables
        std::array<int32_t, 2> poorest;
    } cases[] = {
        {0, {1, 2}}, // Standard: Azalea 1, Poppy 3
        {1, {1, 2}}, // Equal: every tie by species number
        {4, {6, 3}}, // Reversed: Camel 1, Daisy 3
        {5, {1, 2}}, // Two rich: four species at 1
        {7, {1, 3}}, // Poppy rich: Azalea 1, then the first of the 3s
    };
    for (const auto &c : cases) {
        Experiment rules;
        rules.rewards = c.rewards;
        EXPECT_EQ(PoorestSpecies(rules), c.poorest) << RewardTables[static_cast<std::size_t>(c.rewards)].name;
    }
}
