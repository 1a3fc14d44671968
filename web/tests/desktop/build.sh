#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Remakes the browser tests' goldens from the desktop program's own code.
#   web/tests/desktop/build.sh [DESKTOP_BUILD_DIR]   (default: build)
# Needs a desktop build (cmake --build build --target flitta_game).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
tool="$build/deskgolden"
libs=(ui/libflitta_ui.a desktop/libflitta_desktop.a core/libflitta_core.a)
g++ -std=c++20 -O1 -fPIC -I"$root" -I"$build/generated" "$here/deskgolden.cpp" \
    "${libs[@]/#/$build/}" $(pkg-config --cflags --libs Qt6Widgets Qt6Gui Qt6Core Qt6Charts Qt6Concurrent \
                             Qt6PrintSupport Qt6Multimedia libqrencode) -o "$tool"
cd "$build/game"
for code in 2000-001T; do
    "$tool" "$code" "$here/../golden"
    gzip -9nf "$here/../golden/field-$code.ppm" "$here/../golden/run-$code.ppm"
done
