#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the browser edition, one self-contained page:
#   bash web/core/page.sh OUTPUT_DIR GAME_DIR LEGEND_DIR
# from the core module OUTPUT_DIR/flittacore.js (built before, by module/CMakeLists.txt):
# the page's Node packages when the lock file has changed (npm ci), then
# OUTPUT_DIR/flitta.html with the pictures and sounds of GAME_DIR (the desktop build's game
# folder) and the Help window's legend pictures inside.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$1"
game="$2"
legend="$3"

out="$(cd "$out" && pwd)"

web="$root/web"
if [[ ! -f "$web/package.json" ]]; then
    echo "page.sh: no page sources in $web (package.json missing)" >&2
    exit 1
fi
cd "$web"
# npm ci empties node_modules first: only when the pinned packages changed.
if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
    npm ci --no-audit --no-fund --loglevel=error
fi
FLITTA_CORE_JS="$out/flittacore.js" FLITTA_GAME_DIR="$game" FLITTA_LEGEND_DIR="$legend" npm run --silent build -- --out "$out/flitta.html"
