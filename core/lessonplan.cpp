// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lessonplan.h"

#include "core/comparison.h"
#include "core/fieldcode.h"
#include "core/meadow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// What the pupils count in their table, read off the log or the run report.
enum class Count { PoorVisits, CostPerVisit, Kinds, VisitsPerStay, GambleVisits };

// The texts of one experiment's plan, in the ready-made experiments' order.
struct PlanTexts
{
    // The opening paragraph shown under the lesson plan, before the meadows are listed. Every
    // string_view field here is bound to a string literal, so its data() is NUL-terminated and can
    // be handed straight to Translate as a const char *.
    std::string_view idea;
    std::string_view guess;
    // Selects the column the pupils fill in and the figure row that matches it; CountRow turns it
    // into labels and a Measure.
    Count count;
    std::string_view why;
    // Exactly three discussion questions per experiment; each one becomes a "- " line in the plain
    // text.
    std::array<std::string_view, 3> talk;
    std::string_view sources;
};

// One entry per ready-made experiment, indexed by the same number as ReadyExperiments. Here
// QT_TRANSLATE_NOOP only passes the English through, so lupdate finds each text under the
// "LessonPlan" context. LessonPlanOf translates the text later with that same context, so the
// English must stay byte for byte equal to the catalogue key.
constexpr std::array<PlanTexts, 9> Texts = {{
    {QT_TRANSLATE_NOOP("LessonPlan", "A bee has only so much time, and every flight costs energy. Rich flowers (Camel, Daisy, Rose) give a "
     "lot of nectar, poor ones (Azalea, Poppy) give little. Is a poor flower worth a visit? That may depend "
     "on what else grows around it: on meadow A rich flowers are everywhere, on meadow B they are scarce."),
     QT_TRANSLATE_NOOP("LessonPlan", "On which meadow will you visit more poor flowers (Azalea and Poppy): A, where rich flowers are "
     "plentiful, or B, where they are scarce?"),
     Count::PoorVisits,
     QT_TRANSLATE_NOOP("LessonPlan", "Passing a poor flower by only pays when a better one is close. Where rich flowers are plentiful the "
     "next rich flower is always near, so a clever bee flies past the poor ones. Where rich flowers are "
     "scarce, a poor flower close by beats a long flight, so the clever bee takes it. Ecologists call this "
     "the diet model: whether an animal eats poor food depends on how easy the good food is to find, not on "
     "how much poor food there is."),
     {QT_TRANSLATE_NOOP("LessonPlan", "Did you pass poor flowers by on meadow A? Did you notice that you were doing it?"),
      QT_TRANSLATE_NOOP("LessonPlan", "Meadow B has many more poor flowers. Is that why the best bee visits them, or is it because the rich "
      "ones are scarce?"),
      QT_TRANSLATE_NOOP("LessonPlan", "Great tits stopped eating small mealworms once big ones came along often enough. Where else do animals, "
      "or people, get picky when the good things are easy to find?")},
     QT_TRANSLATE_NOOP("LessonPlan", "Charnov (1976), the diet model; Krebs, Erichsen, Webber & Charnov (1977), great tits choosing mealworms.")},
    {QT_TRANSLATE_NOOP("LessonPlan", "What makes a run good? On meadow A a run scores its ratio, reward divided by cost: a run that earns 40 "
     "for a cost of 20 scores 2. On meadow B it scores its net gain, reward minus cost: the same run scores "
     "20. Both meadows have the same flowers, and flying is cheap. Camel flowers are very rich here (32) and "
     "Daisies rich (16); the other flowers give little."),
     QT_TRANSLATE_NOOP("LessonPlan", "On which meadow will the best bee fly further to reach Camel and Daisy flowers, and leave more poor flowers "
     "out: A (ratio) or B (net gain)?"),
     Count::PoorVisits,
     QT_TRANSLATE_NOOP("LessonPlan", "The ratio rewards being thrifty: a short flight to a poor flower hardly lowers it, so a ratio bee takes "
     "nearby flowers too. Net gain only asks how much is left over, so a long flight is worth it whenever the "
     "flower pays more than the flight costs: a net-gain bee flies further for the richest flowers and leaves "
     "the poor ones out. Scientists still ask which score real animals use: honeybees seem to go for the "
     "ratio, starlings for net gain."),
     {QT_TRANSLATE_NOOP("LessonPlan", "Which score felt fairer to you, and why?"),
      QT_TRANSLATE_NOOP("LessonPlan", "Did you play differently on the two meadows, or the same way?"),
      QT_TRANSLATE_NOOP("LessonPlan", "A shop wants as much profit as it can make (net gain); a delivery van wants as little fuel per parcel as "
      "it can use (ratio). Which score would you give a bee?")},
     QT_TRANSLATE_NOOP("LessonPlan", "Schmid-Hempel, Kacelnik & Houston (1985), honeybees; Bautista, Tinbergen & Kacelnik (2001), starlings.")},
    {QT_TRANSLATE_NOOP("LessonPlan", "On meadow B every flight costs four times as much as on meadow A. The flowers stand in the same places "
     "on both meadows. Will you, and the best bee, fly differently when flying is dear?"),
     QT_TRANSLATE_NOOP("LessonPlan", "Will the best bee fly shorter distances on meadow B, where flying costs four times as much, or will it "
     "fly just as it does on meadow A?"),
     Count::CostPerVisit,
     QT_TRANSLATE_NOOP("LessonPlan", "A run here is judged by reward divided by cost. When every cost is four times as big, every route's "
     "ratio becomes four times smaller, all of them alike, so the route that was best stays best. Theory "
     "predicts hardly any change in where the bee flies; only rounding makes small differences. Your cost "
     "per visit on meadow B will be about four times that on A, but that tells nothing about your choices."),
     {QT_TRANSLATE_NOOP("LessonPlan", "Did dear flights make you play more carefully? Did that help your ratio?"),
      QT_TRANSLATE_NOOP("LessonPlan", "Why does making every cost four times as dear change nothing for the best bee?"),
      QT_TRANSLATE_NOOP("LessonPlan", "Look at the lesson \"Flying cost with handling\": what changes when part of the cost does not grow "
      "with the distance?")},
     QT_TRANSLATE_NOOP("LessonPlan", "Stephens & Krebs (1986), Foraging Theory: a ratio does not change when every cost is scaled alike.")},
    {QT_TRANSLATE_NOOP("LessonPlan", "Now every visit also costs 16 for handling the flower (landing, drinking, taking off), however far the "
     "bee flew to reach it. On meadow A flights are cheap, on meadow B they cost four times as much. The "
     "handling cost is the same on both meadows."),
     QT_TRANSLATE_NOOP("LessonPlan", "On which meadow will the best bee stay closer, making shorter flights: A (cheap flights) or B (dear "
     "flights)?"),
     Count::CostPerVisit,
     QT_TRANSLATE_NOOP("LessonPlan", "With a fixed cost for every visit, the flight is only part of what a visit costs. When flights are "
     "cheap the handling cost is most of it, so flying further to a rich flower adds little: the best bee "
     "goes for rich flowers far away. When flights are dear, distance matters again and the best bee takes "
     "nearer flowers."),
     {QT_TRANSLATE_NOOP("LessonPlan", "What is \"handling\" for a real bee? For a thrush that eats snails?"),
      QT_TRANSLATE_NOOP("LessonPlan", "Did the handling cost change which flowers you chose?"),
      QT_TRANSLATE_NOOP("LessonPlan", "Why does a fixed cost for every visit make long flights more worth while?")},
     QT_TRANSLATE_NOOP("LessonPlan", "Charnov (1976), handling time in the diet model; Stephens & Krebs (1986), Foraging Theory.")},
    {QT_TRANSLATE_NOOP("LessonPlan", "On meadow A the flowers are spread evenly over the field. On meadow B just as many flowers of the same "
     "kinds grow in six patches, with empty ground between them. Real flowers often grow in clumps like "
     "this."),
     QT_TRANSLATE_NOOP("LessonPlan", "On which meadow will the best bee's flights be shorter: A (flowers spread evenly) or B (flowers in "
     "patches)?"),
     Count::CostPerVisit,
     QT_TRANSLATE_NOOP("LessonPlan", "In a patch the next flower is close, so a bee makes many short, cheap flights until the patch is used "
     "up, then one long flight to the next patch. On an even meadow there are no clumps, and every flight is "
     "of middle length. Ecologists ask when a forager should leave a patch: when what the patch still gives "
     "falls below what the meadow gives on average."),
     {QT_TRANSLATE_NOOP("LessonPlan", "Did you stay in one patch, or jump between patches? When did you move on?"),
      QT_TRANSLATE_NOOP("LessonPlan", "What does a bee do when a patch of flowers is used up?"),
      QT_TRANSLATE_NOOP("LessonPlan", "Picking blackberries: do you stay at one bush or walk on? What makes you move?")},
     QT_TRANSLATE_NOOP("LessonPlan", "Charnov (1976), the marginal value theorem: when to leave a patch.")},
    {QT_TRANSLATE_NOOP("LessonPlan", "On meadow A the bee's day is short: 5 visits. On meadow B it is long: 20 visits. The flowers are the "
     "same, and each flower gives its nectar only once, so the best flowers nearby get used up."),
     QT_TRANSLATE_NOOP("LessonPlan", "On which meadow will the best bee visit more kinds of flowers: A (5 visits) or B (20 visits)?"),
     Count::Kinds,
     QT_TRANSLATE_NOOP("LessonPlan", "With only 5 visits the bee can pick the very best flowers around it. Over 20 visits those run out, and "
     "flying far for more of them costs more than taking a good flower close by, so the bee's diet widens: "
     "it visits more kinds of flowers. More visits also meet more kinds by chance, so compare your count "
     "with the best bee's as well as with your classmates'."),
     {QT_TRANSLATE_NOOP("LessonPlan", "Which kinds did you leave out on the short day? Did you visit them on the long day?"),
      QT_TRANSLATE_NOOP("LessonPlan", "Would the best bee visit every kind of flower if the day were very long?"),
      QT_TRANSLATE_NOOP("LessonPlan", "Why might an animal with a lot of food to find eat a wider diet than one that needs only a little?")},
     QT_TRANSLATE_NOOP("LessonPlan", "Charnov (1976), the diet model; Stephens & Krebs (1986), Foraging Theory.")},
    {QT_TRANSLATE_NOOP("LessonPlan", "Here the flowers grow in twelve patches, and a patch runs dry: each flower you drink from first in a "
     "patch gives 4/5 of what the one before gave there. Flying into another patch costs extra: 25 on meadow "
     "A, 100 on meadow B. Within a patch the flights are short."),
     QT_TRANSLATE_NOOP("LessonPlan", "On which meadow will the best bee make more visits in a row in one patch before it flies on: A (cheap "
     "travel) or B (dear travel)?"),
     Count::VisitsPerStay,
     QT_TRANSLATE_NOOP("LessonPlan", "A patch gives less with every visit, so sooner or later the next flower there is worth less than what "
     "the meadow gives on average, and the bee should leave. When the flight to the next patch is dear, the "
     "meadow's average is lower, so it pays to stay longer and to leave a patch poorer. This is the marginal "
     "value theorem, and animals, and people picking berries, do stay longer when the next patch is far."),
     {QT_TRANSLATE_NOOP("LessonPlan", "When did you decide to leave a patch? What told you it was time?"),
      QT_TRANSLATE_NOOP("LessonPlan", "Did you stay longer on meadow B? Did the best bee?"),
      QT_TRANSLATE_NOOP("LessonPlan", "Picking apples: when do you move on to the next tree, and does it matter how far away it is?")},
     QT_TRANSLATE_NOOP("LessonPlan", "Charnov (1976), the marginal value theorem; Cowie (1977), great tits and travel time.")},
    {QT_TRANSLATE_NOOP("LessonPlan", "The flowers grow in twelve patches, and flying into another patch costs 100 extra. On meadow A each "
     "first visit in a patch gives 4/5 of what the one before gave there; on meadow B only half. So the "
     "patches on meadow B run dry much faster."),
     QT_TRANSLATE_NOOP("LessonPlan", "On which meadow will the best bee make fewer visits in a row in one patch before it flies on: A (runs "
     "dry by 4/5) or B (runs dry by 1/2)?"),
     Count::VisitsPerStay,
     QT_TRANSLATE_NOOP("LessonPlan", "A forager should leave a patch when the next flower there gives less than the meadow gives on average. "
     "Where each visit halves what the patch gives, that moment comes after only a few visits; where it "
     "drops by a fifth, the patch stays worth while for longer. So the best bee makes shorter stays where "
     "patches run dry faster."),
     {QT_TRANSLATE_NOOP("LessonPlan", "How did you notice that a patch was running dry?"),
      QT_TRANSLATE_NOOP("LessonPlan", "Did you leave the patches on meadow B sooner? Did the best bee?"),
      QT_TRANSLATE_NOOP("LessonPlan", "A lawn mower's grass bag fills up: when is it worth emptying it? What makes a patch \"run dry\" in real life?")},
     QT_TRANSLATE_NOOP("LessonPlan", "Charnov (1976), the marginal value theorem; Stephens & Krebs (1986), Foraging Theory.")},
    {QT_TRANSLATE_NOOP("LessonPlan", "Camel flowers are a gamble here: the first visit to a Camel pays 20 or nothing, each as likely, so on "
     "average 10 as always. Every other flower pays for sure. By the end of the run the bee must have "
     "collected its day's need: 80 on meadow A, 120 on meadow B. The closing block of the log says whether "
     "the need was met."),
     QT_TRANSLATE_NOOP("LessonPlan", "On which meadow will you, and the best bee, visit more Camels: A (need 80) or B (need 120)?"),
     Count::GambleVisits,
     QT_TRANSLATE_NOOP("LessonPlan", "On meadow A the sure flowers alone can bring in 80, so a gamble can only spoil a safe day: a clever bee "
     "leaves the Camels out. On meadow B the sure flowers cannot reach 120 in one run; only Camels that pay can "
     "get the bee there, so the bee must gamble or fail for sure. This is the energy-budget rule: avoid risk "
     "while the safe choice covers your need, take it when the safe choice falls short. Juncos and shrews "
     "switch this way when they are cold or hungry."),
     {QT_TRANSLATE_NOOP("LessonPlan", "Did you count how much you still needed as the run went on? Did that change what you chose?"),
      QT_TRANSLATE_NOOP("LessonPlan", "On meadow B, was it worth a gamble even when you knew it might pay nothing?"),
      QT_TRANSLATE_NOOP("LessonPlan", "When do people take a risk they would avoid otherwise? Think of a team that is losing near the end of a "
      "game.")},
     QT_TRANSLATE_NOOP("LessonPlan", "Real (1981), bumblebees and variable flowers; Caraco (1981), juncos; Stephens (1981), the energy-budget rule.")},
}};
// Adding or removing a ready experiment without its plan texts stops the build here, rather than
// reading past either array at run time.
static_assert(Texts.size() == ReadyExperiments.size());

// The number of empty rows the printed table offers for pupils to fill in.
constexpr int TableRows = 8;
// A difference smaller than this share of the larger value is told as "about the same".
constexpr double AboutTheSame = 0.05;

// The poor flowers by name, as "poor share" counts them.
std::string PoorSpecies(const Experiment &rules)
{
    // Two species indices. Their names are translated under the "Species" context, so they match
    // the names the game shows.
    const std::array<int32_t, 2> poorest = PoorestSpecies(rules);
    // The joining word comes from the catalogue, so a language can change it. WithArgs makes one
    // pass, so a name containing "%2" is left as it is.
    return WithArgs(Translate("LessonPlan", "%1 or %2"), {Translate("Species", SpeciesName(poorest[0]).data()),
                                                          Translate("Species", SpeciesName(poorest[1]).data())});
}

// One row of the prediction's table: how it is named and read from a route's measures.
struct FigureRow
{
    // The table heading for this row, and the first cell of its line in the figures table.
    std::string label;
    // Only the main row's sentence form is used, for the closing sentence of plan.expected. Rows
    // that never come first may leave it empty.
    std::string inSentence; // the label inside the prediction's sentence ("So theory expects ...")
    Measure measure;
    // Turns the measure's share into a count by multiplying by the meadow's visits per run.
    bool perVisit = false; // a share of the visits, shown as a number of visits
    // Decimals for the single best route of a meadow; meanDecimals is used for the averages over
    // many meadows.
    int ownDecimals = 0; // one meadow's best route
    int meanDecimals = 1;
};

// Reads one row's value from a route's measures, using the Measure enum as the index.
double ValueOf(const FigureRow &row, const Measures &measures, const Experiment &rules)
{
    const double value = measures[static_cast<std::size_t>(row.measure)];
    // Each meadow's own run length is used. For example, a poor share of 0.25 is 5 visits on a
    // 20-visit meadow but 1.25 on a 5-visit one.
    return row.perVisit ? value * rules.visitsPerRun() : value;
}

// Builds the row the pupils count themselves. The species names come from the rules passed in;
// LessonPlanOf passes meadow A's rules.
FigureRow CountRow(Count count, const Experiment &rules)
{
    switch (count) {
    // Counted as a number of visits (a share times the run length), shown without decimals for one
    // route and with one decimal for the mean.
    case Count::PoorVisits:
        return {WithArgs(Translate("LessonPlan", "Visits to %1"), {PoorSpecies(rules)}),
                WithArgs(Translate("LessonPlan", "visits to %1", "inside a sentence"), {PoorSpecies(rules)}), Measure::PoorShare, true, 0, 1};
    case Count::CostPerVisit:
        return {Translate("LessonPlan", "Cost per visit"), Translate("LessonPlan", "cost per visit", "inside a sentence"),
                Measure::MeanLegCost, false, 1, 1};
    case Count::VisitsPerStay:
        return {Translate("LessonPlan", "Visits in a row in one patch"),
                Translate("LessonPlan", "visits in a row in one patch", "inside a sentence"), Measure::VisitsPerStay, false, 1, 1};
    // The braces give the local string its own scope, so the jump to later case labels does not
    // skip over its initialisation.
    case Count::GambleVisits:
    {
        const std::string gamble = Translate("Species", SpeciesName(rules.gambleSpecies()).data());
        return {WithArgs(Translate("LessonPlan", "First visits to %1"), {gamble}),
                WithArgs(Translate("LessonPlan", "first visits to %1", "inside a sentence"), {gamble}), Measure::GambleShare, true, 0, 1};
    }
    // Kinds deliberately leaves the switch so it shares the closing return. That return also
    // covers any value outside the enum.
    case Count::Kinds:
        break;
    }
    return {Translate("LessonPlan", "Kinds of flowers visited"), Translate("LessonPlan", "kinds of flowers visited", "inside a sentence"),
            Measure::Species, false, 0, 1};
}

// Picks the experiment's headline row by comparing its measure name with MeasureName of each known
// measure. Any name not listed here, Species included, gets the kinds-of-flowers row.
FigureRow HeadlineRow(std::string_view measure)
{
    if (measure == MeasureName(Measure::MeanFlight))
        return {Translate("LessonPlan", "Distance flown per visit"), Translate("LessonPlan", "distance flown per visit", "inside a sentence"),
                Measure::MeanFlight, false, 1, 1};
    // Unlike the pupils' PoorVisits row, this headline keeps the share itself, with two decimals,
    // instead of turning it into visits.
    if (measure == MeasureName(Measure::PoorShare))
        return {Translate("LessonPlan", "Share of visits to the two poorest kinds"),
                Translate("LessonPlan", "share of visits to the two poorest kinds", "inside a sentence"), Measure::PoorShare, false, 2, 2};
    if (measure == MeasureName(Measure::VisitsPerStay))
        return {Translate("LessonPlan", "Visits in a row in one patch"),
                Translate("LessonPlan", "visits in a row in one patch", "inside a sentence"), Measure::VisitsPerStay, false, 1, 1};
    if (measure == MeasureName(Measure::GambleShare))
        return {Translate("LessonPlan", "Share of first visits to the gamble"),
                Translate("LessonPlan", "share of first visits to the gamble", "inside a sentence"), Measure::GambleShare, false, 2, 2};
    return {Translate("LessonPlan", "Kinds of flowers visited"), Translate("LessonPlan", "kinds of flowers visited", "inside a sentence"),
            Measure::Species, false, 0, 1};
}

// The phrase step 3 inserts. One number when both meadows have the same run length, otherwise
// both, for example "(5 visits on meadow A, 20 on meadow B)".
std::string VisitsText(const Experiment &first, const Experiment &second)
{
    if (first.visitsPerRun() == second.visitsPerRun())
        return WithArgs(Translate("LessonPlan", "a whole run of %1 visits"), {std::to_string(first.visitsPerRun())});
    return WithArgs(Translate("LessonPlan", "a whole run (%1 visits on meadow A, %2 on meadow B)"),
                    {std::to_string(first.visitsPerRun()), std::to_string(second.visitsPerRun())});
}

// Tells the pupils which score to aim for: one sentence when the currencies agree, or one naming
// each meadow's score when they differ. Every currency other than NetGain is described as the
// ratio.
std::string ScoreText(const Experiment &first, const Experiment &second)
{
    const std::string ratio = Translate("LessonPlan", "as high a ratio (reward \u00F7 cost) as you can");
    const std::string gain = Translate("LessonPlan", "as much net gain (reward \u2212 cost) as you can");
    const auto score = [&](const Experiment &rules) { return rules.currency == Currency::NetGain ? gain : ratio; };
    if (first.currency == second.currency)
        return WithArgs(Translate("LessonPlan", "Try for %1."), {score(first)});
    return WithArgs(Translate("LessonPlan", "On meadow A try for %1, on meadow B for %2."), {score(first), score(second)});
}

} // namespace

// Builds every text of one printed lesson plan for an experiment and a meadow seed. firstRoutes
// and secondRoutes hold the best routes' measures for meadow A and B; their front() is shown as
// "Best route" and all of them are averaged. With no routes, the plan asks the teacher to press
// Predict.
LessonPlan LessonPlanOf(int experiment, uint32_t seed, const std::vector<Measures> &firstRoutes,
                        const std::vector<Measures> &secondRoutes, std::string_view decimalSeparator)
{
    LessonPlan plan;
    // An experiment number outside the list returns an empty plan instead of indexing past either
    // array.
    if (experiment < 0 || experiment >= static_cast<int>(ReadyExperiments.size()))
        return plan;
    const ReadyExperiment &ready = ReadyExperiments[static_cast<std::size_t>(experiment)];
    const PlanTexts &texts = Texts[static_cast<std::size_t>(experiment)];
    // The masked seed is used everywhere after this line: the subtitle, both field codes and the
    // closing sentence. So the codes shown always match the printed seed.
    seed &= FieldSeedLimit - 1;
    const std::array<const Experiment *, 2> rules = {&ready.first, &ready.second};
    const std::array<std::string_view, 2> names = {ready.firstName, ready.secondName};
    // Both meadows share one seed and differ only in their rules, so both field codes are built
    // from the same seed.
    const std::array<FieldId, 2> fields = {FieldId{seed, ready.first}, FieldId{seed, ready.second}};

    plan.title = Translate("Experiment", ready.name.data());
    plan.subtitle = WithArgs(Translate("LessonPlan", "A Flitta lesson plan for the whole class, about 30 minutes. Meadow seed %1."),
                             {std::to_string(seed)});
    plan.question = Translate("Experiment", ready.question.data());
    plan.idea = Translate("LessonPlan", texts.idea.data());
    // One condition per meadow: its translated label, the field code pupils type in, and a summary
    // of its settings.
    for (std::size_t c = 0; c < 2; ++c)
        plan.conditions[c] = LessonCondition{WithArgs(c == 0 ? Translate("LessonPlan", "A: %1") : Translate("LessonPlan", "B: %1"),
                                                      {Translate("Experiment", names[c].data())}),
                                             EncodeFieldCode(fields[c]), ExperimentSummary(*rules[c])};

    // The question comes first in the guess, then the experiment's own wording.
    plan.guess = WithArgs(Translate("LessonPlan", "Before you play, write down your guess. %1"),
                          {Translate("LessonPlan", texts.guess.data())});
    // The five classroom steps in order; LessonPlanText numbers them from 1.
    plan.steps = {
        Translate("LessonPlan", "Show the two field codes to the class (Meadow > Show Field Code to the Class), or write them on the board."),
        Translate("LessonPlan", "Everyone writes down a guess for the question (below) before playing."),
        WithArgs(Translate("LessonPlan", "Half the class plays meadow A, the other half meadow B; with time to spare, everyone plays both. Type the "
                                         "code into Meadow > Play Field Code... and play %1. %2"),
                 {VisitsText(ready.first, ready.second), ScoreText(ready.first, ready.second)}),
        Translate("LessonPlan", "When the run report opens, fill in your row of the table. Then press Copy Code and hand in the result code "
                                "with your name in front of it (for example \"Ann:\" and then the code)."),
        Translate("LessonPlan", "The teacher pastes every code into Meadow > Class Results... (Add Codes) and opens the Compare page: did the "
                                "class change the same way as the best bee?"),
    };

    const FigureRow count = CountRow(texts.count, ready.first);
    // The net gain column and row appear when either meadow scores net gain, so a mixed experiment
    // shows both scores on both sides.
    const bool netGain = ready.first.currency == Currency::NetGain || ready.second.currency == Currency::NetGain;
    plan.tableColumns = {Translate("LessonPlan", "Name"), Translate("LessonPlan", "Meadow (A or B)"),
                         Translate("LessonPlan", "Total reward"), Translate("LessonPlan", "Total cost"),
                         Translate("LessonPlan", "Ratio")};
    if (netGain)
        plan.tableColumns.push_back(Translate("LessonPlan", "Net gain"));
    // The counting column is always the last one, after the score columns.
    plan.tableColumns.push_back(count.label);
    plan.tableRows = TableRows;

    plan.expectedHeading = Translate("LessonPlan", "What the best bee does");
    // Only as many meadows as both lists have are averaged, so indexing either list below stays in
    // range.
    const int meadows = static_cast<int>(std::min(firstRoutes.size(), secondRoutes.size()));
    plan.figureColumns = {Translate("LessonPlan", "Best route, A"), Translate("LessonPlan", "Best route, B"),
                          WithArgs(Translate("LessonPlan", "A: mean of %1"), {std::to_string(meadows)}),
                          WithArgs(Translate("LessonPlan", "B: mean of %1"), {std::to_string(meadows)})};
    const FigureRow headline = HeadlineRow(ready.measure);
    std::vector<FigureRow> rows;
    // When the headline and the count read the same measure, the headline is dropped so the figure
    // does not appear twice; the count row then becomes the main row. For example, PoorShare as
    // the headline with Count::PoorVisits keeps only "Visits to ...".
    if (headline.measure != count.measure)
        rows.push_back(headline);
    rows.push_back(count);
    // Rows without a sentence form can never be rows.front(), because the headline or the count
    // row is always pushed first.
    rows.push_back({Translate("LessonPlan", "Ratio (reward \u00F7 cost)"), {}, Measure::Ratio, false, 3, 3});
    if (netGain)
        rows.push_back({Translate("LessonPlan", "Net gain (reward \u2212 cost)"), {}, Measure::NetGain, false, 0, 1});
    // The two need rows appear only when a meadow has a day's need, so experiments without a need
    // stay free of gamble figures.
    if (ready.first.dayNeed() > 0 || ready.second.dayNeed() > 0) {
        rows.push_back({Translate("LessonPlan", "Chance to meet the need"), {}, Measure::PredictedChance, false, 2, 2});
        rows.push_back({Translate("LessonPlan", "Need met (1 yes, 0 no; the mean is the share)"), {}, Measure::NeedMet, false, 0, 2});
    }
    if (meadows == 0) {
        plan.expected = Translate("LessonPlan", "Press Predict, and Flitta works out the best routes; their figures then appear here.");
    } else {
        // Averages one row over the first `meadows` entries. It is only reached when meadows is
        // above zero, so the division is never by zero.
        const auto mean = [&](const std::vector<Measures> &routes, const FigureRow &row, const Experiment &r) {
            double sum = 0;
            for (int i = 0; i < meadows; ++i)
                sum += ValueOf(row, routes[static_cast<std::size_t>(i)], r);
            return sum / meadows;
        };
        for (const FigureRow &row : rows) {
            // The single best route on each meadow (the first entry), shown with the row's own
            // decimals.
            const double a = ValueOf(row, firstRoutes.front(), ready.first);
            const double b = ValueOf(row, secondRoutes.front(), ready.second);
            plan.figures.push_back(LessonFigure{row.label,
                                                {FixedDecimalText(a, row.ownDecimals, decimalSeparator),
                                                 FixedDecimalText(b, row.ownDecimals, decimalSeparator),
                                                 FixedDecimalText(mean(firstRoutes, row, ready.first), row.meanDecimals, decimalSeparator),
                                                 FixedDecimalText(mean(secondRoutes, row, ready.second), row.meanDecimals, decimalSeparator)}});
        }
        const FigureRow &main = rows.front();
        const double a = mean(firstRoutes, main, ready.first);
        const double b = mean(secondRoutes, main, ready.second);
        // The comparison tolerates a difference up to 5 % of the larger absolute mean. For
        // example, a = 4.0 and b = 4.15: the difference 0.15 is within 0.05 × 4.15 = 0.2075, so
        // the result is "about the same". Two means of zero also count as the same.
        const double larger = std::max(std::abs(a), std::abs(b));
        const std::string way = std::abs(b - a) <= AboutTheSame * larger ? Translate("LessonPlan", "about the same on meadow B as on meadow A")
                                : b > a                                  ? Translate("LessonPlan", "higher on meadow B than on meadow A")
                                                                         : Translate("LessonPlan", "lower on meadow B than on meadow A");
        // The count given is meadows - 1 because the first meadow is the seed's own; the rest are
        // described as the meadows after it.
        plan.expected = WithArgs(Translate("LessonPlan", "Flitta worked out the best route there is on each meadow, and on the "
                                                         "%1 meadows after each (seed %2 on). %3: %4 on A and %5 on B, on average. "
                                                         "So theory expects %6 to be %7."),
                                 {std::to_string(meadows - 1), std::to_string(seed), main.label,
                                  FixedDecimalText(a, main.meanDecimals, decimalSeparator),
                                  FixedDecimalText(b, main.meanDecimals, decimalSeparator), main.inSentence, way});
    }
    plan.why = Translate("LessonPlan", texts.why.data());
    // Each discussion question is translated separately, in the order the texts give them.
    for (const std::string_view question : texts.talk)
        plan.talk.push_back(Translate("LessonPlan", question.data()));
    plan.sources = WithArgs(Translate("LessonPlan", "Sources: %1"), {Translate("LessonPlan", texts.sources.data())});
    return plan;
}

// Flattens the plan into tab-separated lines that can be pasted into a spreadsheet or document:
// the heading, conditions, steps, an empty table header, figures, explanation and sources, each
// ending in a newline.
std::string LessonPlanText(const LessonPlan &plan)
{
    // Joins the items with tabs and no tab at either end; it works for both vectors of strings and
    // string_view arrays.
    const auto cells = [](const auto &items) {
        std::string line;
        for (const auto &item : items)
            line += (line.empty() ? "" : "\t") + std::string(item);
        return line;
    };
    std::string text = plan.title + "\n" + plan.subtitle + "\n"
                       + WithArgs(Translate("LessonPlan", "Question: %1"), {plan.question}) + "\n" + plan.idea + "\n";
    for (const LessonCondition &condition : plan.conditions)
        text += condition.label + "\t" + condition.fieldCode + "\t" + condition.settings + "\n";
    for (std::size_t i = 0; i < plan.steps.size(); ++i)
        text += std::to_string(i + 1) + ". " + plan.steps[i] + "\n";
    text += plan.guess + "\n" + cells(plan.tableColumns) + "\n";
    // The leading tab leaves the first cell empty, so the column headings sit above the values and
    // not above the measure names in each figure line.
    text += plan.expectedHeading + "\n\t" + cells(plan.figureColumns) + "\n";
    for (const LessonFigure &figure : plan.figures)
        text += figure.measure + "\t" + cells(figure.values) + "\n";
    text += plan.expected + "\n" + plan.why + "\n";
    for (const std::string &question : plan.talk)
        text += "- " + question + "\n";
    return text + plan.sources + "\n";
}
