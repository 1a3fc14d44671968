// SPDX-License-Identifier: GPL-3.0-or-later
// Best routes under the ready-made experiments: over a fixed list of meadows, each
// condition's best route solved with a time limit, the share proven within 1 s and 2 s of
// processor time and the median, against a yardstick measured in the same run (laying out
// the meadow and running the three rule foragers).
//   bench_experiments [meadows] [time limit in seconds]
#include "app/routescli/routebench.h"
#include "core/experiment.h"
#include "core/fieldcode.h"
#include "core/meadow.h"
#include "core/routes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    const int meadows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const double limit = argc > 2 ? std::atof(argv[2]) : 2.0;

    // Every distinct condition of the ready-made experiments, in their order.
    std::vector<std::pair<std::string, Experiment>> conditions;
    for (const ReadyExperiment &ready : ReadyExperiments) {
        for (int c = 0; c < 2; ++c) {
            const Experiment &rules = c == 0 ? ready.first : ready.second;
            const std::string name = std::string(ready.name) + " / " + std::string(c == 0 ? ready.firstName : ready.secondName);
            if (std::none_of(conditions.begin(), conditions.end(), [&](const auto &known) { return known.second == rules; }))
                conditions.emplace_back(name, rules);
        }
    }

    std::printf("| Condition | Visits | Proven within 1 s | Proven within 2 s | Median ms | Slowest ms | Yardstick median ms | Median / yardstick |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const auto &[name, rules] : conditions) {
        std::vector<double> solve;
        std::vector<double> yardstick;
        int withinOne = 0;
        int withinTwo = 0;
        for (int index = 1; index <= meadows; ++index) {
            const FieldId field{BenchSeed(index), rules};
            const double yardStart = ProcessorSeconds();
            const Meadow meadow = MeadowOf(field);
            int64_t checksum = 0;
            for (const Forager rule : {Forager::Nearest, Forager::Greedy, Forager::Richest})
                checksum += RuleForager(meadow, rule, meadow.visitsPerRun()).cost;
            yardstick.push_back(ProcessorSeconds() - yardStart + (checksum < 0 ? 1 : 0));

            SolveOptions options;
            options.timeLimitSeconds = limit;
            const double start = ProcessorSeconds();
            const BestRoute best = SolveBestRoute(meadow, options);
            const double seconds = ProcessorSeconds() - start;
            solve.push_back(seconds);
            withinOne += best.proven && seconds <= 1.0;
            withinTwo += best.proven && seconds <= 2.0;
        }
        const double median = Median(solve);
        const double yard = Median(yardstick);
        std::printf("| %s | %d | %.1f %% | %.1f %% | %.1f | %.0f | %.3f | %.0f |\n", name.c_str(), rules.visitsPerRun(),
                    100.0 * withinOne / meadows, 100.0 * withinTwo / meadows, median * 1000,
                    *std::max_element(solve.begin(), solve.end()) * 1000, yard * 1000, yard > 0 ? median / yard : 0);
        std::fflush(stdout);
    }
    return 0;
}
