// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/routescli/routebench.h"

#include "app/routescli/routetable.h"
#include "core/fieldcode.h"
#include "core/meadow.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Nearest rank on a sorted copy, at index q·(n−1) rounded half up. With 10 values, q=0.5 gives
// index 5, the sixth smallest, and q=0.9 gives index 8. q=1.0 gives the largest.
double Quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Seconds as milliseconds with two decimals, so 0.01 becomes "10.00".
std::string Ms(double seconds)
{
    return DecimalText(seconds * 1000.0, 2);
}

} // namespace

int RunRouteBench(int meadows, const SolveOptions &options)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> wall;
    std::vector<double> processor;
    std::vector<double> yardstick;
    std::vector<bool> provenFlags;
    int proven = 0;
    int provenWithinSecond = 0;
    int provenWithinSecondProcessor = 0;
    for (int index = 1; index <= meadows; ++index) {
        const uint32_t seed = BenchSeed(index);
        // The yardstick: lay out the meadow and run the three rule foragers.
        const double yardStart = ProcessorSeconds();
        const Meadow meadow = MeadowOfSeed(seed);
        int64_t checksum = 0;
        for (const Forager rule : {Forager::Nearest, Forager::Greedy, Forager::Richest})
            checksum += RuleForager(meadow, rule, options.visits).cost;
        yardstick.push_back(ProcessorSeconds() - yardStart);

        const double processorStart = ProcessorSeconds();
        const Clock::time_point wallStart = Clock::now();
        // Wall time and processor time wrap the same call. Processor time is this thread's only.
        const BestRoute best = SolveBestRoute(meadow, options);
        const double wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
        const double processorSeconds = ProcessorSeconds() - processorStart;
        wall.push_back(wallSeconds);
        processor.push_back(processorSeconds);
        // A bool adds 0 or 1.
        proven += best.proven;
        provenFlags.push_back(best.proven);
        // A meadow counts here only if it was proven and its wall time is at most one second.
        provenWithinSecond += best.proven && wallSeconds <= 1.0;
        provenWithinSecondProcessor += best.proven && processorSeconds <= 1.0;
        std::cout << "meadow code=" << EncodeFieldCode(seed) << " proven=" << best.proven
                  << " ratio=" << best.route.reward << '/' << best.route.cost << " bound=" << best.boundReward << '/'
                  << best.boundCost << " wall_ms=" << Ms(wallSeconds) << " cpu_ms=" << Ms(processorSeconds)
                  << " yardstick_ms=" << Ms(yardstick.back()) << " check=" << checksum << '\n';
    }

    // How many meadows were proven within each processor time; an unproven one counts nowhere.
    constexpr double Limits[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0};
    std::cout << "distribution";
    for (const double limit : Limits) {
        int within = 0;
        for (int i = 0; i < meadows; ++i) {
            // A meadow proven in 0.03 s of processor time counts under the 50 ms limit and every
            // larger one, but not under 20 ms.
            within += provenFlags[static_cast<size_t>(i)] && processor[static_cast<size_t>(i)] <= limit;
        }
        std::cout << " le_" << Ms(limit) << "ms=" << within;
    }
    std::cout << '\n';

    rusage usage{};
    // ru_maxrss is the process's peak resident size, in kilobytes on Linux.
    getrusage(RUSAGE_SELF, &usage);
    // The share is taken over all meadows, proven or not: 7 of 8 gives 87.5. The caller refuses
    // fewer than one meadow.
    const double share = 100.0 * provenWithinSecond / meadows;
    const double shareProcessor = 100.0 * provenWithinSecondProcessor / meadows;
    std::cout << "summary meadows=" << meadows << " visits=" << options.visits
              << " time_limit_s=" << DecimalText(options.timeLimitSeconds, 2) << " proven=" << proven
              << " proven_within_1s_wall_pct=" << DecimalText(share, 1)
              << " proven_within_1s_cpu_pct=" << DecimalText(shareProcessor, 1)
              << " median_wall_ms=" << Ms(Quantile(wall, 0.5)) << " median_cpu_ms=" << Ms(Quantile(processor, 0.5))
              << " p90_cpu_ms=" << Ms(Quantile(processor, 0.9)) << " p99_cpu_ms=" << Ms(Quantile(processor, 0.99))
              << " worst_cpu_ms=" << Ms(Quantile(processor, 1.0))
              << " yardstick_median_ms=" << Ms(Quantile(yardstick, 0.5)) << " maxrss_kb=" << usage.ru_maxrss << '\n';
    return 0;
}
