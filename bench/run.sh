#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reproduces the figures of bench/README.md. Builds the benchmarks and the game in a build
# folder of their own, then measures each figure against its yardstick in the same run.
#   bench/run.sh [build folder] [start-up runs per program]
# Prints a Markdown table; the raw lines go to <build folder>/bench-raw.txt.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/startup.sh
source "$root/bench/startup.sh"
build=$(realpath -m "${1:-$root/build-bench}")
runs=${2:-11}
flight_steps=200
flights_per_host=3
timer_ms=25

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLITTA_SANITIZE=OFF >/dev/null
cmake --build "$build" -j2 --target bench_model bench_display bench_flightwait bench_barewindow \
    bench_windowwatch bench_reportpacing flitta_game >/dev/null
bin="$build/bin"
game="$build/game"
raw="$build/bench-raw.txt"
: >"$raw"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
largest() { sort -g | tail -1; }
# The values of key=value pairs named $1 on lines that start with $2.
values() { grep -E "^$2" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "machine: $(nproc) cores, load average at start $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$raw" >&2

# 1. Micro-benchmarks: medians of ten repetitions.
micro=$( { "$bin/bench_model"; "$bin/bench_display"; } 2>/dev/null | grep '_median' | tee -a "$raw")
# Wall time, then CPU time: on a busy machine the two part.
micro_of() { awk -v name="$1" 'index($1, name "/") == 1 || $1 == name "_median" { print $2 " " $3 " / " $4 " " $5 }' <<<"$micro"; }

# 2. A real flight, the game's blocking wait against a polling one, interleaved.
flight=$(QT_QPA_PLATFORM=offscreen "$bin/bench_flightwait" "$flight_steps" "$flights_per_host" 2>/dev/null | tee -a "$raw")
host_figure() { values "$2" "flight host=$1 " <<<"$flight" | ${3:-median}; }

# 2b. The same flight while the run report's solver works: none (the yardstick), on the
#     other core, on the game's own core (threads pinned as taskset would pin them).
pacing=$(QT_QPA_PLATFORM=offscreen "$bin/bench_reportpacing" "$flight_steps" 5 2>/dev/null | tee -a "$raw")
pacing_figure() { values "$2" "pacing case=$1 " <<<"$pacing" | ${3:-median}; }

# 3. Start-up to the first mapped window and peak memory, under Xvfb without a window
#    manager, the game against a bare Qt window, interleaved. The game starts in its own
#    folder with a settings file in place, so no first-start notice holds it up.
write_settings "$game"
start_xvfb
if pactl info >/dev/null 2>&1; then sound_server=yes; else sound_server=no; fi
startup=""
for _ in $(seq "$runs"); do
    startup+="bare $(watch_start "$bin/bench_windowwatch" "$bin/bench_barewindow")"$'\n'
    startup+="text $(watch_start "$bin/bench_windowwatch" "$bin/bench_barewindow" text)"$'\n'
    startup+="game $(cd "$game" && watch_start "$bin/bench_windowwatch" ./Flitta)"$'\n'
done
printf '%s' "$startup" >>"$raw"
program_figure() { values "$2" "$1 " <<<"$startup" | median; }

echo "machine: load average at end $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$raw" >&2

blocking_cpu=$(host_figure blocking cpu_pct)
polling_cpu=$(host_figure polling cpu_pct)
bare_ms=$(program_figure bare startup_ms)
text_ms=$(program_figure text startup_ms)
game_ms=$(program_figure game startup_ms)
bare_kb=$(program_figure bare maxrss_kb)
text_kb=$(program_figure text maxrss_kb)
game_kb=$(program_figure game maxrss_kb)

cat <<TABLE
| Figure | Measured | Yardstick (same run) | Ratio | Target |
|---|---|---|---|---|
| CPU share of one core during a flight of $flight_steps steps (median of $flights_per_host) | $blocking_cpu % | polling wait: $polling_cpu % | $(ratio "$blocking_cpu" "$polling_cpu") | ≤ 2 % |
| Flight time in timer intervals of $timer_ms ms, blocking (median) | $(host_figure blocking intervals) | $flight_steps steps | – | ≤ $(( flight_steps + 1 )) |
| Flight time in timer intervals, polling (median) | $(host_figure polling intervals) | $flight_steps steps | – | – |
| Step interval, blocking: median / worst (ms) | $(host_figure blocking step_median_ms) / $(host_figure blocking step_worst_ms largest) | $timer_ms | – | – |
| Step interval, polling: median / worst (ms) | $(host_figure polling step_median_ms) / $(host_figure polling step_worst_ms largest) | $timer_ms | – | – |
| Start-up to first window mapped (median of $runs, ms) | game: $game_ms | bare window: $bare_ms; with a text line: $text_ms | $(ratio "$game_ms" "$bare_ms") / $(ratio "$game_ms" "$text_ms") | ≤ 1.3 |
| Peak memory, max RSS (median of $runs, kB) | game: $game_kb | bare window: $bare_kb; with a text line: $text_kb | $(ratio "$game_kb" "$bare_kb") / $(ratio "$game_kb" "$text_kb") | ≤ 1.3 |
| Flight time in intervals with the report's solver on the other core / same core (median of 5; worst) | $(pacing_figure solver-other-core intervals) / $(pacing_figure solver-same-core intervals); $(pacing_figure solver-other-core intervals largest) / $(pacing_figure solver-same-core intervals largest) | no solver: $(pacing_figure no-solver intervals); $(pacing_figure no-solver intervals largest) | – | ≤ $(( flight_steps + 1 )) |
| Game thread's CPU share during those flights, other / same core (median) | $(pacing_figure solver-other-core cpu_pct) % / $(pacing_figure solver-same-core cpu_pct) % | no solver: $(pacing_figure no-solver cpu_pct) % | – | – |
| Wait for a cancelled solve at the end of the program (worst of 9, ms) | $(values wait_ms "cancel " <<<"$pacing" | largest) | one tick: $timer_ms | – | ≤ $timer_ms |
| BM_Layout: PlaceFlowers + PlaceBee (median, wall / CPU) | $(micro_of BM_Layout) | – | – | – |
| BM_FlightStep: one flight step's drawing (median, wall / CPU) | $(micro_of BM_FlightStep) | 25 ms tick | – | – |
| BM_DrawFlowers: redraw of all 100 flowers (median, wall / CPU) | $(micro_of BM_DrawFlowers) | – | – | – |

Sound server reachable during the start-up runs: $sound_server.
TABLE
