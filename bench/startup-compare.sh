#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to the first mapped window and peak memory of two builds of the game, against
# the bare and the text window, interleaved in one run under Xvfb:
#   bench/startup-compare.sh BENCH_BIN_DIR GAME_DIR_BEFORE GAME_DIR_AFTER [runs]
# BENCH_BIN_DIR holds bench_windowwatch and bench_barewindow (a build's bin/); each game
# folder is a build's game/. Prints the medians and the ratios to both yardsticks.
set -euo pipefail

bin=$(realpath "$1")
before=$(realpath "$2")
after=$(realpath "$3")
runs=${4:-11}

# shellcheck source=bench/startup.sh
source "$(dirname "$0")/startup.sh"
write_settings "$before" "$after"
start_xvfb

echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
lines=""
for _ in $(seq "$runs"); do
    lines+="bare $(watch_start "$bin/bench_windowwatch" "$bin/bench_barewindow")"$'\n'
    lines+="text $(watch_start "$bin/bench_windowwatch" "$bin/bench_barewindow" text)"$'\n'
    lines+="before $(cd "$before" && watch_start "$bin/bench_windowwatch" ./Flitta)"$'\n'
    lines+="after $(cd "$after" && watch_start "$bin/bench_windowwatch" ./Flitta)"$'\n'
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
figure() { grep "^$1 " <<<"$lines" | tr ' ' '\n' | sed -n "s/^$2=//p" | median; }
for key in startup_ms maxrss_kb; do
    bare=$(figure bare "$key")
    text=$(figure text "$key")
    for build in before after; do
        value=$(figure "$build" "$key")
        awk -v b="$build" -v k="$key" -v v="$value" -v bare="$bare" -v text="$text" \
            'BEGIN { printf "%s %s: %s (bare %s, text %s): %.2fx / %.2fx\n", b, k, v, bare, text, v / bare, v / text }'
    done
done
