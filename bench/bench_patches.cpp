// SPDX-License-Identifier: GPL-3.0-or-later
// Best routes where patches run dry: the ready-made conditions with depletion, each at 15
// and 20 visits, over the fixed list of meadows, against the standard meadow's figures at 15
// and 20 visits measured in the same run. The share proven within 1 s and 2 s of the solver thread's
// processor time, the median and the slowest.
//   bench_patches [meadows] [time limit in seconds] [first condition] [last condition]
#include "app/routescli/routebench.h"
#include "core/experiment.h"
#include "core/meadow.h"
#include "core/routes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return 0;
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

} // namespace

int main(int argc, char **argv)
{
    const int meadows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const double limit = argc > 2 ? std::atof(argv[2]) : 2.0;

    // The standard meadow first, then every distinct depleting condition at 15 and 20 visits.
    Experiment longDay;
    longDay.visits = 6;
    std::vector<std::pair<std::string, Experiment>> conditions = {{"Standard rules", Experiment{}},
                                                                  {"Standard rules", longDay}};
    for (const ReadyExperiment &ready : ReadyExperiments) {
        for (int c = 0; c < 2; ++c) {
            Experiment rules = c == 0 ? ready.first : ready.second;
            if (rules.depletion == 0)
                continue;
            const std::string name = std::string(ready.name) + " / " + std::string(c == 0 ? ready.firstName : ready.secondName);
            for (const int32_t visits : {4, 6}) { // 15 and 20 visits
                rules.visits = visits;
                if (std::none_of(conditions.begin(), conditions.end(), [&](const auto &known) { return known.second == rules; }))
                    conditions.emplace_back(name, rules);
            }
        }
    }
    const int first = argc > 3 ? std::atoi(argv[3]) : 0;
    const int last = argc > 4 ? std::atoi(argv[4]) : static_cast<int>(conditions.size()) - 1;

    std::printf("| Condition | Visits | Proven within 1 s | Proven within 2 s | Median ms | 99th percentile ms | Slowest ms |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (int c = std::max(first, 0); c <= last && c < static_cast<int>(conditions.size()); ++c) {
        const auto &[name, rules] = conditions[static_cast<std::size_t>(c)];
        std::vector<double> solve;
        int withinOne = 0;
        int withinTwo = 0;
        for (int index = 1; index <= meadows; ++index) {
            const Meadow meadow = MeadowOf(FieldId{BenchSeed(index), rules});
            SolveOptions options;
            options.timeLimitSeconds = limit;
            const double start = ProcessorSeconds();
            const BestRoute best = SolveBestRoute(meadow, options);
            const double seconds = ProcessorSeconds() - start;
            solve.push_back(seconds);
            withinOne += best.proven && seconds <= 1.0;
            withinTwo += best.proven && seconds <= 2.0;
        }
        std::printf("| %s | %d | %.1f %% | %.1f %% | %.1f | %.0f | %.0f |\n", name.c_str(), rules.visitsPerRun(),
                    100.0 * withinOne / meadows, 100.0 * withinTwo / meadows, Percentile(solve, 0.5) * 1000,
                    Percentile(solve, 0.99) * 1000, *std::max_element(solve.begin(), solve.end()) * 1000);
        std::fflush(stdout);
    }
    return 0;
}
