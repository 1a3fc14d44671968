#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reproduces the route figures of bench/README.md: flitta-routes --bench over a fixed list
# of field codes, on one core, with its peak memory.
#   bench/routes.sh [build folder] [meadows] [core]
# Prints a Markdown table; the raw lines go to <build folder>/routes-raw.txt.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-bench}")
meadows=${2:-1000}
core=${3:-1}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLITTA_SANITIZE=OFF >/dev/null
cmake --build "$build" -j2 --target flitta_routes_cli >/dev/null
raw="$build/routes-raw.txt"
timing="$build/routes-time.txt"

echo "machine: $(nproc) cores, load average at start $(cut -d' ' -f1-3 /proc/loadavg)" | tee "$raw" >&2
# GNU time (Debian package time) reads the peak memory from outside; without it the
# program's own getrusage figure, which is the same number, stands in.
if [ -x /usr/bin/time ]; then
    taskset -c "$core" /usr/bin/time -v -o "$timing" "$build/game/flitta-routes" --bench "$meadows" >>"$raw"
else
    : >"$timing"
    taskset -c "$core" "$build/game/flitta-routes" --bench "$meadows" >>"$raw"
fi
echo "machine: load average at end $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$raw" >&2

summary=$(grep '^summary ' "$raw")
distribution=$(grep '^distribution ' "$raw")
field() { tr ' ' '\n' <<<"$1" | sed -n "s/^$2=//p"; }
maxrss=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$timing")
[ -n "$maxrss" ] || maxrss=$(field "$summary" maxrss_kb)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", a / b }'; }
median_cpu=$(field "$summary" median_cpu_ms)
yardstick=$(field "$summary" yardstick_median_ms)

cat <<TABLE
| Figure ($meadows meadows, core $core) | Measured | Yardstick (same run) | Ratio | Target |
|---|---|---|---|---|
| Proven within 2 s (the default limit) | $(field "$summary" proven) of $meadows | – | – | – |
| Proven within 1 s, processor time / wall time | $(field "$summary" proven_within_1s_cpu_pct) % / $(field "$summary" proven_within_1s_wall_pct) % | – | – | ≥ 99 % |
| Proof time, median, processor / wall (ms) | $median_cpu / $(field "$summary" median_wall_ms) | layout + three rule foragers: $yardstick | $(ratio "$median_cpu" "$yardstick") | ≤ 100 ms |
| Proof time, processor: 90th / 99th percentile / worst (ms) | $(field "$summary" p90_cpu_ms) / $(field "$summary" p99_cpu_ms) / $(field "$summary" worst_cpu_ms) | – | – | – |
| Peak memory, max RSS of the whole run (kB) | $maxrss | – | – | ≤ 200 MB |

Meadows proven within a processor time (ms): $(sed 's/^distribution //; s/le_\([0-9.]*\)ms=/≤ \1: /g' <<<"$distribution")
TABLE
