#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang and runs them two side by side (the settings pair,
# then the run-reader pair), each for the given time.
#   tools/fuzz/run.sh [build folder] [seconds per target]
# Each target starts from its seed corpus (tools/fuzz/corpus/<target>) and grows a work
# corpus of its own under <build>/run/<target>; findings land there as crash-* files.
# The editor target demands exact read-back unless FLITTA_FUZZ_READBACK=reader is set.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath -m "${1:-$here/../../build-fuzz}")
seconds=${2:-600}

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j2 >/dev/null

status=0
for pair in "iniedit wholenumber" "runfile resultcode"; do
    pids=()
    for target in $pair; do
        work="$build/run/$target"
        mkdir -p "$work/corpus"
        # -jobs=1 runs the fuzzer as a child that logs to fuzz-0.log in the current folder.
        (cd "$work" && nice -n 10 "$build/fuzz_$target" -dict="$here/$target.dict" -max_total_time="$seconds" \
            -jobs=1 -print_final_stats=1 corpus "$here/corpus/$target" >/dev/null 2>&1) &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || status=1
    done
done

for target in iniedit wholenumber runfile resultcode; do
    log="$build/run/$target/fuzz-0.log"
    echo "== $target"
    grep -a -E '^Done|stat::number_of_executed_units|stat::peak_rss_mb|rule broken' "$log" || true
    grep -a -E '^#[0-9]+' "$log" | tail -1
    ls "$build/run/$target" | grep -E '^(crash|leak|timeout|oom)-' || echo "no findings"
done
# Line coverage of the code under test, over each work corpus the run left behind.
if command -v llvm-profdata >/dev/null && command -v llvm-cov >/dev/null; then
    coverage="$build-coverage"
    cmake -S "$here" -B "$coverage" -DCMAKE_CXX_COMPILER=clang++ -DFLITTA_FUZZ_COVERAGE=ON >/dev/null
    cmake --build "$coverage" -j2 >/dev/null
    root=$(cd "$here/../.." && pwd)
    for target in iniedit wholenumber runfile resultcode; do
        rm -f "$coverage/$target".profraw
        LLVM_PROFILE_FILE="$coverage/$target.profraw" "$coverage/fuzz_$target" -runs=0 -artifact_prefix="$coverage/" \
            "$build/run/$target/corpus" "$here/corpus/$target" >/dev/null 2>&1 || true
        llvm-profdata merge -o "$coverage/$target.profdata" "$coverage/$target.profraw"
        echo "== $target: coverage of the code under test"
        case $target in
        iniedit | wholenumber)
            sources=("$root/desktop/initext.cpp" "$root/core/wholenumber.cpp" "$here/$target"check.cpp) ;;
        *)
            sources=("$root/core/runfile.cpp" "$root/core/resultcode.cpp" "$root/core/run.cpp" "$here/runreadercheck.cpp") ;;
        esac
        llvm-cov report "$coverage/fuzz_$target" -instr-profile="$coverage/$target.profdata" "${sources[@]}"
    done
fi
exit $status
