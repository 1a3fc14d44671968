#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and starts Flitta, or builds it and runs every test.
#   tools/flitta.sh run    install what is missing, build, start the game
#   tools/flitta.sh test   install what is missing, build, run every test (the browser
#                          edition's too)
#   tools/flitta.sh web    install what is missing, build the browser edition,
#                          build/web/flitta.html
set -euo pipefail

mode=${1:-}
case "$mode" in
    run|test|web) ;;
    *) echo "usage: $0 run|test|web" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

# Debian packages the build and the game need, then those only the tests need.
packages=(cmake g++ make pkg-config qt6-base-dev qt6-multimedia-dev qt6-charts-dev qt6-qpa-plugins libgl-dev
          libqrencode-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fonts-dejavu-core
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n fonts-noto-core fonts-wqy-microhei)
if [ "$mode" = test ]; then
    packages+=(xvfb xdotool xclip x11-utils imagemagick poppler-utils sox pulseaudio pulseaudio-utils
               desktop-file-utils appstream clang libclang-rt-14-dev python3
               dbus at-spi2-core python3-pyatspi dpkg-dev lintian zbar-tools)
fi
# The browser edition: the core compiled by Debian's emscripten, the page bundled by Node
# packages (web/package-lock.json), its tests in Debian's Chromium.
if [ "$mode" = test ] || [ "$mode" = web ]; then
    packages+=(emscripten)
    # The whole run in Firefox ESR (WebDriver BiDi) and WebKitGTK (WebKitWebDriver) beside Chromium.
    [ "$mode" = test ] && packages+=(chromium firefox-esr webkit2gtk-driver)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node.js and npm count when their commands are there, wherever they came from (a Node.js
# from elsewhere brings its own npm); otherwise Debian's.
if [ "$mode" = test ] || [ "$mode" = web ]; then
    command -v node >/dev/null || missing+=(nodejs)
    command -v npm >/dev/null || missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Please install these Debian packages first (as root):" >&2
        echo "  apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
fi

web=()
[ "$mode" = run ] || web=(-DFLITTA_WEB=ON)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${web[@]}" >/dev/null
jobs=$(nproc)

if [ "$mode" = web ]; then
    # The page takes the desktop's generated pictures and sounds, so those are built first.
    cmake --build "$build" --target flitta_web -j "$jobs"
    echo "The browser edition: $build/web/flitta.html"
    exit 0
fi

if [ "$mode" = run ]; then
    cmake --build "$build" --target flitta_game -j "$jobs"
    # Pictures and sounds are opened by bare name, so the game starts in its own folder.
    cd "$build/game"
    exec ./Flitta
fi

cmake --build "$build" -j "$jobs"
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 900)

# The same tests again under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
asan="$root/build-asan"
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLITTA_SANITIZE=ON \
      -DFLITTA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$asan" -j "$jobs"
cd "$asan"
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1
exec ctest --output-on-failure -j "$jobs" --timeout 900
