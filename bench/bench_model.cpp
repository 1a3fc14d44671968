// SPDX-License-Identifier: GPL-3.0-or-later
// One layout of a run start: PlaceFlowers then PlaceBee, whose retry loops have no bound.
#include "core/meadow.h"
#include "core/random.h"

#include <benchmark/benchmark.h>

static void BM_Layout(benchmark::State &state)
{
    RandomGenerator generator;
    generator.seed(1);
    Meadow meadow;
    for (auto _ : state) {
        PlaceFlowers(meadow, generator);
        PlaceBee(meadow, generator);
        benchmark::DoNotOptimize(meadow.beeX);
    }
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
