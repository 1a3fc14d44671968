#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The parity check: the native program's text and the WebAssembly module's must be equal.
#   run.sh NATIVE_PROGRAM FLITTACORE_JS WORK_DIR
set -euo pipefail
native="$1"
module="$2"
work="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$work"
"$native" > "$work/parity-native.txt"
node "$here/parity.mjs" "$module" "$work/parity-native.txt" > "$work/parity-wasm.txt"
if ! cmp -s "$work/parity-native.txt" "$work/parity-wasm.txt"; then
    echo "The WebAssembly core differs from the native one (first differences):"
    diff "$work/parity-native.txt" "$work/parity-wasm.txt" | head -40 | cut -c1-400
    exit 1
fi
echo "native and WebAssembly agree: $(wc -l < "$work/parity-native.txt") lines"
node "$here/typings.mjs" "$module" "$here/../flittacore.d.ts"
