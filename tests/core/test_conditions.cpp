// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/conditions.h"
#include "core/experiment.h"

#include <gtest/gtest.h>

namespace {

// Starts from a default-constructed Experiment, which the cases below treat as the standard rules,
// and applies the callable to it, so each case states only the settings it changes.
Experiment With(auto change)
{
    Experiment rules;
    change(rules);
    return rules;
}

// Finds a ready-made experiment by its name; a name that matches nothing throws, so a misspelt
// name fails the test instead of giving a null pointer.
const ReadyExperiment &Ready(std::string_view name)
{
    for (const ReadyExperiment &ready : ReadyExperiments)
        if (ready.name == name)
            return ready;
    throw std::invalid_argument("no such experiment");
}

} // namespace

TEST(ConditionsTest, AChosenExperimentIsPredictedWhileTheSettingsAreOneOfItsConditions)
{
    for (const ReadyExperiment &ready : ReadyExperiments) {
        // Either condition of a ready-made experiment, shown while that experiment is chosen, must
        // give that experiment's own pair, names and headline measure, a pointer back to it, and
        // no reason.
        for (const Experiment &shown : {ready.first, ready.second}) {
            const ConditionChoice choice = ConditionsToPredict(&ready, shown);
            ASSERT_TRUE(choice.pair.has_value()) << ready.name;
            EXPECT_EQ(choice.pair->first, ready.first);
            EXPECT_EQ(choice.pair->second, ready.second);
            EXPECT_EQ(choice.pair->firstName, ready.firstName);
            EXPECT_EQ(choice.pair->measure, ready.measure);
            EXPECT_EQ(choice.pair->ready, &ready);
            EXPECT_TRUE(choice.reason.empty());
        }
    }
    // The standard rules are a condition of "Clumped or even", so they are predicted there.
    EXPECT_TRUE(ConditionsToPredict(&Ready("Clumped or even"), Experiment{}).pair.has_value());
}

TEST(ConditionsTest, OwnSettingsArePredictedAgainstTheStandardRulesAndTheStandardRulesSayWhyNot)
{
    // The standard rules with only the cost factor changed, so these settings count as the
    // player's own.
    const Experiment dear = With([](Experiment &e) { e.costFactor = 16; });
    const struct
    {
        const char *what;
        const ReadyExperiment *chosen;
        Experiment shown;
        bool predicted;
        const char *measure; // the headline, when predicted
    } cases[] = {
        {"nothing chosen, own settings", nullptr, dear, true, "mean flight"},
        {"a condition changed away from", &Ready("Does flying cost matter?"), dear, true, "mean flight"},
        {"two settings of one measure", nullptr, With([](Experiment &e) { e.currency = Currency::NetGain; e.layout = Layout::Patches3; }), true, "mean flight"},
        {"tables", nullptr, With([](Experiment &e) { e.rewards = 4; e.counts = 5; }), true, "poor share"},
        {"a longer day", nullptr, With([](Experiment &e) { e.visits = 6; }), true, "species"},
        {"settings of two measures", nullptr, With([](Experiment &e) { e.counts = 3; e.visits = 0; }), true, ""},
        {"a ready-made condition, nothing chosen", nullptr, Ready("Picky bee").first, true, "poor share"},
        {"the standard rules", nullptr, Experiment{}, false, ""},
        {"the standard rules, not a condition of the chosen", &Ready("Picky bee"), Experiment{}, false, ""},
    };
    // Settings that are neither the standard rules nor a condition of the chosen experiment are
    // paired against the standard rules, with no ready pointer. The headline follows from which
    // settings changed and is empty when they belong to two measures. The standard rules
    // themselves get no pair, only a reason.
    for (const auto &c : cases) {
        const ConditionChoice choice = ConditionsToPredict(c.chosen, c.shown);
        ASSERT_EQ(choice.pair.has_value(), c.predicted) << c.what;
        if (!c.predicted) {
            // The reason says what to do instead, beside the greyed-out button.
            EXPECT_NE(choice.reason.find("change a setting"), std::string::npos) << c.what;
            continue;
        }
        // A predicted pair carries no reason text, and the standard rules always stand first under
        // their fixed name.
        EXPECT_TRUE(choice.reason.empty()) << c.what;
        EXPECT_EQ(choice.pair->first, Experiment{}) << c.what;
        EXPECT_EQ(choice.pair->second, c.shown) << c.what;
        EXPECT_EQ(choice.pair->firstName, StandardConditionName);
        EXPECT_EQ(choice.pair->secondName, OwnConditionName);
        EXPECT_EQ(choice.pair->ready, nullptr);
        EXPECT_EQ(choice.pair->measure, c.measure) << c.what;
    }
}
