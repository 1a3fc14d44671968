# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the start-up benchmarks (bench/run.sh, bench/startup-compare.sh).

# Puts a settings file in each game folder given, so no first-start notice holds a start up.
write_settings() {
    for game in "$@"; do
        printf '[Main]\r\nVersion=1.4.2\r\nPlayOpeningSound=1\r\nPlaySoundAfter15=1\r\nCostBenefitOption=1\r\nDisplaySummaryInfo=1\r\nPlayRandomSounds=1\r\nDataOptionsDisabled=0\r\n' \
            >"$game/Flitta.ini"
    done
}

# Starts an Xvfb without a window manager for the rest of the script and points DISPLAY at
# it; it is stopped when the script exits.
start_xvfb() {
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
    for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$display_file")"
    unset QT_QPA_PLATFORM
}

# One start of a program under the window watcher: its "startup_ms=... maxrss_kb=..." line,
# or "failed" when it mapped no window, so one bad start leaves out one figure instead of
# ending the benchmark.
watch_start() {
    local watcher=$1
    shift
    "$watcher" -- "$@" 2>/dev/null || echo failed
}
