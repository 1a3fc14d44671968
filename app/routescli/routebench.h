// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/fieldcode.h"
#include "core/routes.h"

#include <cstdint>
#include <ctime>

// The fixed list of codes the benchmarks solve: seeds spread over the whole range by a Weyl
// sequence.
inline uint32_t BenchSeed(int index)
{
    return static_cast<uint32_t>((static_cast<uint64_t>(index) * 2654435761u + 12345u) % FieldSeedLimit);
}

// Time of this thread on the processor, which other programs on a busy machine do not
// inflate; to the nanosecond, where the kernel's usage counters go by clock ticks.
inline double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Solves the meadows of a fixed list of codes and prints one line per meadow and the
// distribution of the proof times, against a yardstick measured in the same run.
int RunRouteBench(int meadows, const SolveOptions &options);
