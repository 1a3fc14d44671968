// SPDX-License-Identifier: GPL-3.0-or-later
// Best routes with an exact count of gamble first visits: for each gamble species at 1 in 2
// and 15 visits, every count g from 0 to 15 on the fixed list of meadows, against the standard
// meadow's free best route solved in the same run on the same seeds. The share of solves
// proven within 1 s of processor time, the median, the 99th percentile and the slowest, and
// the share of meadows whose every count was proven within 1 s.
//   bench_gamble [meadows] [time limit in seconds] [first species index] [last species index] [threads]
// (index 0 is the standard meadow, 1 to 3 the gamble species). Threads share the meadows out;
// each solve is timed by its own thread's processor time, so they do not change the figures.
#include "app/routescli/routebench.h"
#include "core/experiment.h"
#include "core/meadow.h"
#include "core/routes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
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
    const double limit = argc > 2 ? std::atof(argv[2]) : 1.0;
    std::printf("| Condition | Solves | Proven within 1 s | Meadows with every g proven within 1 s | Median ms | 99th percentile ms | Slowest ms |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    const int32_t first = argc > 3 ? std::atoi(argv[3]) : 0;
    const int32_t last = argc > 4 ? std::atoi(argv[4]) : static_cast<int32_t>(GambleSpecies.size()) - 1;
    for (int32_t gamble = std::max(first, 0); gamble <= last && gamble < static_cast<int32_t>(GambleSpecies.size()); ++gamble) {
        Experiment rules;
        rules.gamble = gamble;
        const int threads = argc > 5 ? std::max(1, std::atoi(argv[5])) : 1;
        struct Tally
        {
            std::vector<double> solve;
            int proven = 0;
            int meadowsProven = 0;
        };
        std::vector<Tally> tallies(static_cast<std::size_t>(threads));
        const auto work = [&](int thread) {
            Tally &tally = tallies[static_cast<std::size_t>(thread)];
            for (int index = 1 + thread; index <= meadows; index += threads) {
                const Meadow meadow = MeadowOf(FieldId{BenchSeed(index), rules});
                bool every = true;
                // The standard meadow: one free solve; a gamble species: one solve per count.
                const int counts = gamble == 0 ? 1 : meadow.visitsPerRun() + 1;
                for (int g = 0; g < counts; ++g) {
                    SolveOptions options;
                    options.timeLimitSeconds = limit;
                    options.gambleFirstVisits = gamble == 0 ? -1 : g;
                    const double start = ProcessorSeconds();
                    const BestRoute best = SolveBestRoute(meadow, options);
                    const double seconds = ProcessorSeconds() - start;
                    tally.solve.push_back(seconds);
                    const bool ok = best.proven && seconds <= 1.0;
                    tally.proven += ok;
                    every = every && ok;
                }
                tally.meadowsProven += every;
            }
        };
        std::vector<std::thread> running;
        for (int thread = 1; thread < threads; ++thread)
            running.emplace_back(work, thread);
        work(0);
        for (std::thread &thread : running)
            thread.join();
        std::vector<double> solve;
        int proven = 0;
        int meadowsProven = 0;
        for (const Tally &tally : tallies) {
            solve.insert(solve.end(), tally.solve.begin(), tally.solve.end());
            proven += tally.proven;
            meadowsProven += tally.meadowsProven;
        }
        const std::string name = gamble == 0 ? "Standard rules (free best route)"
                                             : "Gamble " + std::string(SpeciesName(GambleSpecies[static_cast<std::size_t>(gamble)])) + " 1 in 2, every g";
        std::printf("| %s | %zu | %.2f %% | %.1f %% | %.1f | %.0f | %.0f |\n", name.c_str(), solve.size(),
                    100.0 * proven / static_cast<double>(solve.size()), 100.0 * meadowsProven / meadows,
                    Percentile(solve, 0.5) * 1000, Percentile(solve, 0.99) * 1000,
                    *std::max_element(solve.begin(), solve.end()) * 1000);
        std::fflush(stdout);
    }
    return 0;
}
