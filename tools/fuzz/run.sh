#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs both side by side, each for the given time.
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

pids=()
for target in iniedit wholenumber; do
    work="$build/run/$target"
    mkdir -p "$work/corpus"
    # -jobs=1 runs the fuzzer as a child that logs to fuzz-0.log in the current folder.
    (cd "$work" && nice -n 10 "$build/fuzz_$target" -dict="$here/$target.dict" -max_total_time="$seconds" \
        -jobs=1 -print_final_stats=1 corpus "$here/corpus/$target" >/dev/null 2>&1) &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done

for target in iniedit wholenumber; do
    log="$build/run/$target/fuzz-0.log"
    echo "== $target"
    grep -a -E '^Done|stat::number_of_executed_units|stat::peak_rss_mb|rule broken' "$log" || true
    grep -a -E '^#[0-9]+' "$log" | tail -1
    ls "$build/run/$target" | grep -E '^(crash|leak|timeout|oom)-' || echo "no findings"
done
exit $status
