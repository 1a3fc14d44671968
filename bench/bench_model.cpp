// SPDX-License-Identifier: GPL-3.0-or-later
// One layout of a run start: PlaceFlowers then PlaceBee, whose retry loops have no bound.
#include "model/meadow.h"
#include "model/random.h"
#include "model/runstate.h"

#include <benchmark/benchmark.h>

struct Picture
{
};

static void BM_Layout(benchmark::State &state)
{
    FreeTables();
    LoadSpecies([](const std::string &) { return std::make_shared<const Picture>(); });
    Generator().seed(1);
    for (auto _ : state) {
        PlaceFlowers();
        PlaceBee();
        benchmark::DoNotOptimize(BeeX);
    }
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
