#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game's core as one WebAssembly module with its JavaScript loader, in one file:
#   bash web/core/build.sh [OUTPUT_DIR]        (default: build-web/ at the repository root)
# writes OUTPUT_DIR/flittacore.js, a factory createFlittaCore() (see flittacore.d.ts) that
# runs in a page, a worker and node. Needs Debian's emscripten; objects are kept in
# OUTPUT_DIR/obj/ so a second build compiles only what changed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-${FLITTA_WEB_BUILD:-$root/build-web}}"
mkdir -p "$out/obj"
out="$(cd "$out" && pwd)"

# emcc runs its JavaScript tools with node; a node not from Debian does not look in
# Debian's module folder, where emscripten's acorn lives.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

compile_flags=(-std=c++20 -O3 -fexceptions -Wall -Wextra -I"$root")
link_flags=(-O3 -fexceptions --bind
    -sMODULARIZE=1 -sEXPORT_NAME=createFlittaCore -sSINGLE_FILE=1
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web,worker,node
    -sFILESYSTEM=0 -sINCOMING_MODULE_JS_API=print,printErr,locateFile,onAbort
    -sNODEJS_CATCH_EXIT=0 -sNODEJS_CATCH_REJECTION=0)

objects=()
compile() {
    local source="$1" object="$out/obj/$(echo "$1" | tr '/' '_').o"
    shift
    objects+=("$object")
    if [[ ! -e "$object" || "$root/$source" -nt "$object" || "$here/build.sh" -nt "$object" ]] \
        || [[ -n "$(find "$root/core" "$here" -name '*.h' -newer "$object" -print -quit)" ]]; then
        echo "em++ $source"
        em++ "${compile_flags[@]}" "$@" -c "$root/$source" -o "$object"
    fi
}

# The whole of core/ (the game's rules), the facade and its embind layer (bindings.cpp and
# bindings/). The core writes
# some numbers with the floating-point to_chars this libc++ lacks (tochars.h).
for source in "$root"/core/*.cpp; do
    compile "core/$(basename "$source")" -include "$here/tochars.h"
done
compile web/core/facade.cpp
for source in "$here"/bindings/*.cpp; do
    compile "web/core/bindings/$(basename "$source")"
done

echo "em++ -o $out/flittacore.js"
em++ "${link_flags[@]}" "${objects[@]}" -o "$out/flittacore.js.tmp.js"
mv "$out/flittacore.js.tmp.js" "$out/flittacore.js"
cp "$here/flittacore.d.ts" "$out/flittacore.d.ts"
