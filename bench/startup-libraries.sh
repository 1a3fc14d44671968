#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the libraries the game links beyond a plain Qt Widgets program cost at start-up: the
# text window alone, then with Qt Multimedia, with Qt Charts, and with all four of Qt
# Multimedia, Qt Charts, Qt Print Support and libqrencode loaded before it starts (each
# with what it needs in turn), interleaved in one run under Xvfb:
#   bench/startup-libraries.sh BENCH_BIN_DIR [runs]
# BENCH_BIN_DIR holds bench_windowwatch and bench_barewindow (a build's bin/). Prints the
# medians of start-up to the first mapped window and of peak memory.
set -euo pipefail

bin=$(realpath "$1")
runs=${2:-11}
libs=$(dirname "$(ldconfig -p | awk '/libQt6Multimedia\.so\.6 / { print $NF; exit }')")

# shellcheck source=bench/startup.sh
source "$(dirname "$0")/startup.sh"
start_xvfb

declare -A preload=(
    [text]=""
    [multimedia]="$libs/libQt6Multimedia.so.6"
    [charts]="$libs/libQt6Charts.so.6"
    [all-four]="$libs/libQt6Multimedia.so.6:$libs/libQt6Charts.so.6:$libs/libQt6PrintSupport.so.6:$libs/libqrencode.so.4"
)
cases=(text multimedia charts all-four)
lines=""
for _ in $(seq "$runs"); do
    for name in "${cases[@]}"; do
        lines+="$name $(LD_PRELOAD=${preload[$name]} watch_start "$bin/bench_windowwatch" "$bin/bench_barewindow" text)"$'\n'
    done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
figure() { grep "^$1 " <<<"$lines" | tr ' ' '\n' | sed -n "s/^$2=//p" | median; }
for name in "${cases[@]}"; do
    echo "$name: startup_ms $(figure "$name" startup_ms) maxrss_kb $(figure "$name" maxrss_kb)"
done
