// SPDX-License-Identifier: GPL-3.0-or-later
// bench_collate [runs] [meadows] [threads]: a class of run files (two in three) and result
// codes (one in three) over a number of meadows, written to a folder, then read,
// recomputed and collated with the best routes, wall time per phase. The yardstick: the
// same meadows' best routes solved one after another on one thread.
#include "tests/core/classtable/playedrun.h"

#include "core/resultcode.h"
#include "desktop/classfiles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double CpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Field seeds spread over the seed range, fixed so every run of the benchmark is alike.
uint32_t MeadowSeed(int i)
{
    return static_cast<uint32_t>((2654435761u * static_cast<uint32_t>(i + 1)) % FieldSeedLimit);
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int meadows = argc > 2 ? std::atoi(argv[2]) : 20;
    const unsigned threads = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 0;

    // The class: runs played through the game's own model, each from a different stride.
    const fs::path folder = fs::temp_directory_path() / "flitta-bench-collate";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string codes;
    int files = 0;
    for (int i = 0; i < runs; ++i) {
        const uint32_t seed = MeadowSeed(i % meadows);
        const PlayedRun run = PlayRun(seed, SomeRoute(seed, 15, static_cast<std::size_t>(3 + i / meadows)));
        if (i % 3 == 2) {
            codes += "Student " + std::to_string(i) + ": " + EncodeResultCode(seed, run.flowers) + "\n";
            continue;
        }
        RunFileHeader header;
        header.seed = seed;
        header.player = "Student " + std::to_string(i);
        header.saved = "2026-12-15T10:00:00";
        header.version = "1.4.2";
        header.flowers = run.flowers;
        std::ofstream(folder / ("run" + std::to_string(i) + ".txt"), std::ios::binary)
            << ComposeRunFile(header, run.logText);
        ++files;
    }

    const Clock::time_point start = Clock::now();
    const double cpuStart = CpuSeconds();
    ClassResults results;
    AddRunPath(results, folder);
    AddResultCodes(results, "pasted", codes);
    const double readSeconds = SecondsSince(start);
    SolveFieldsOptions options;
    options.threads = threads;
    SolveFields(results, options);
    const double solveSeconds = SecondsSince(start) - readSeconds;
    const std::string table = ClassTableText(results, ".");
    const double totalSeconds = SecondsSince(start);
    const double cpuSeconds = CpuSeconds() - cpuStart;

    int proven = 0;
    double solverSum = 0;
    for (const auto &[seed, field] : results.fields) {
        proven += field.best.proven ? 1 : 0;
        solverSum += field.best.seconds;
    }
    std::size_t ok = 0;
    for (const ClassRow &row : ClassRows(results))
        ok += row.status == RowStatus::Ok ? 1 : 0;

    // The yardstick: the same meadows, solved one after another on this thread.
    const Clock::time_point yardstickStart = Clock::now();
    const double yardstickCpuStart = CpuSeconds();
    for (const auto &[seed, field] : results.fields)
        SolveBestRoute(field.meadow, SolveOptions{});
    const double yardstickSeconds = SecondsSince(yardstickStart);
    const double yardstickCpu = CpuSeconds() - yardstickCpuStart;

    std::printf("runs\t%d (%d files, %d codes)\n", runs, files, runs - files);
    std::printf("meadows\t%zu (%d proven)\n", results.fields.size(), proven);
    std::printf("rows ok\t%zu of %zu runs\n", ok, results.runs.size());
    std::printf("read and recompute\t%.3f s\n", readSeconds);
    std::printf("solve fields\t%.3f s (solver's own seconds summed: %.3f)\n", solveSeconds, solverSum);
    std::printf("table text\t%.3f s (%zu bytes)\n", totalSeconds - readSeconds - solveSeconds, table.size());
    std::printf("total wall\t%.3f s (process CPU %.3f s)\n", totalSeconds, cpuSeconds);
    std::printf("yardstick: meadows solved one after another\t%.3f s (CPU %.3f s)\n", yardstickSeconds, yardstickCpu);
    fs::remove_all(folder);
    return 0;
}
