// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/routescli/routetable.h"

#include "app/routescli/routebench.h"
#include "core/fieldcode.h"
#include "core/meadow.h"

#include <QCommandLineParser>

#include <cstdio>
#include <iostream>

namespace {

// Matches the 1 to 20 range in the --visits help and refusal text.
constexpr int MaxVisits = 20;

std::string FlowersText(const Route &route)
{
    std::string text;
    for (const int32_t k : route.flowers) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(k);
    }
    return text;
}

// The eight columns of every row; the last three only on the best route's. Under a gamble a
// ninth says what the reward is: drawn for the foragers, expected for the best route.
void PrintRow(const std::string &forager, const Route &route, const std::string &proof = {},
              const std::string &bound = {}, const std::string &seconds = {}, const std::string &rewardIs = {})
{
    // Columns left unsupplied are printed empty, so every row keeps its eight tab-separated
    // fields.
    std::cout << forager << '\t' << FlowersText(route) << '\t' << route.reward << '\t' << route.cost << '\t'
              << RatioText(route.reward, route.cost) << '\t' << proof << '\t' << bound << '\t' << seconds;
    if (!rewardIs.empty())
        std::cout << '\t' << rewardIs;
    std::cout << '\n';
}

int Refuse(const std::string &reason)
{
    std::cerr << "flitta-routes: " << reason << '\n';
    return RefusedStatus;
}

} // namespace

// Scales by 10^decimals and adds 0.5 before truncating, which rounds half up for non-negative
// values. The fraction is zero-padded, so (0.05, 2) gives 5 and then "0.05", and (3.14159, 3)
// gives 3142 and then "3.142".
std::string DecimalText(double value, int decimals)
{
    // Whole-number formatting: printf would follow the regional settings' decimal separator.
    int64_t scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    const int64_t scaled = static_cast<int64_t>(value * static_cast<double>(scale) + 0.5);
    std::string fraction = std::to_string(scaled % scale);
    fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
    return std::to_string(scaled / scale) + (decimals > 0 ? "." + fraction : "");
}

// (reward·20000 + cost) / (2·cost) is reward·10000/cost plus one half, truncated: reward 2, cost 3
// gives 40003/6 = 6667 and "0.6667". Only integers are printed, so no regional separator appears.
// A cost of 0 or less gives "-".
std::string RatioText(int64_t reward, int64_t cost)
{
    if (cost <= 0)
        return "-";
    const int64_t tenThousandths = (reward * 20000 + cost) / (2 * cost);
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%04lld", static_cast<long long>(tenThousandths / 10000),
                  static_cast<long long>(tenThousandths % 10000));
    return text;
}

int RunRouteTable(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The rule foragers and the proven best route of a meadow, as tab-separated lines:\n"
        "forager, flowers, reward, cost, ratio, proof, bound, seconds.\n"
        "A field code of version 2 gives the meadow under its experiment's rules. Under a gamble a\n"
        "last column, reward is, says drawn for the foragers (as their visits paid) and expected\n"
        "for the best route (each gamble at its mean), and the ratio and bound follow it.\n\n"
        "Other commands:\n"
        "  flitta-routes describe CODE   the seed, the experiment and the settings of a field code\n"
        "  flitta-routes collate ...     the class table of run files and result codes"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("CODE"), QStringLiteral("The meadow's field code."));
    const QCommandLineOption visitsOption(QStringLiteral("visits"), QStringLiteral("Visits per route (1 to 20); the meadow's own by default."),
                                          QStringLiteral("N"));
    const QCommandLineOption limitOption(QStringLiteral("time-limit"),
                                         QStringLiteral("Seconds the proof of the best route may take."),
                                         QStringLiteral("SECONDS"), QStringLiteral("2"));
    const QCommandLineOption benchOption(QStringLiteral("bench"),
                                         QStringLiteral("Solve N meadows from a fixed list of codes and print "
                                                        "the distribution of proof times."),
                                         QStringLiteral("N"));
    parser.addOptions({visitsOption, limitOption, benchOption});
    // A parse failure is refused with Qt's own error text and RefusedStatus.
    if (!parser.parse(arguments))
        return Refuse(parser.errorText().toStdString());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        // Help goes to standard output and returns 0 rather than ending the process.
        std::cout << parser.helpText().toStdString();
        return 0;
    }

    bool ok = true;
    // 0: each meadow's own visits per run (15 under the standard rules).
    const int visits = parser.isSet(visitsOption) ? parser.value(visitsOption).toInt(&ok) : 0;
    // ok is only touched when --visits is given. A given value must be 1 to 20, so "--visits 0" is
    // refused even though 0 is the default.
    if (!ok || (parser.isSet(visitsOption) && (visits < 1 || visits > MaxVisits)))
        return Refuse("--visits takes a whole number from 1 to 20");
    const double limit = parser.value(limitOption).toDouble(&ok);
    if (!ok || !(limit >= 0))
        return Refuse("--time-limit takes a number of seconds, 0 or more");
    SolveOptions options;
    options.visits = visits;
    options.timeLimitSeconds = limit;

    if (parser.isSet(benchOption)) {
        const int meadows = parser.value(benchOption).toInt(&ok);
        // The bench takes no field code; its meadows come from BenchSeed.
        if (!ok || meadows < 1 || !parser.positionalArguments().isEmpty())
            return Refuse("--bench takes a number of meadows, 1 or more, and no code");
        // The bench's meadows are of the standard rules.
        if (options.visits == 0)
            options.visits = Experiment{}.visitsPerRun();
        return RunRouteBench(meadows, options);
    }

    const QStringList codes = parser.positionalArguments();
    // Exactly one code is taken, without --bench.
    if (codes.size() != 1)
        return Refuse("give one field code, e.g. flitta-routes 2000-001T");
    const FieldCodeReading reading = DecodeFieldCode(codes[0].toStdString());
    if (reading.error != CodeError::Ok)
        return Refuse(reading.message);

    const Meadow meadow = MeadowOf(reading.field());
    // A meadow whose rules name a gamble species gets the ninth "reward is" column.
    const bool gamble = meadow.rules.gambleSpecies() != 0;
    std::cout << "forager\tflowers\treward\tcost\tratio\tproof\tbound\tseconds" << (gamble ? "\treward is" : "") << '\n';
    const std::string drawn = gamble ? "drawn" : "";
    for (const Forager rule : {Forager::Nearest, Forager::Greedy, Forager::Richest})
        PrintRow(ForagerName(rule), RuleForager(meadow, rule, visits > 0 ? visits : meadow.visitsPerRun()), {}, {}, {},
                 drawn);
    const BestRoute best = SolveBestRoute(meadow, options);
    // Only the best row fills proof, the bound as reward/cost, and seconds to three decimals.
    PrintRow("best", best.route, best.proven ? "proven" : "unproven",
             std::to_string(best.boundReward) + "/" + std::to_string(best.boundCost), DecimalText(best.seconds, 3),
             gamble ? "expected" : "");
    return 0;
}
