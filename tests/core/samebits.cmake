# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the digest program as WebAssembly with emscripten and runs it under node; its line
# must equal the native program's.
#   cmake -DNATIVE=<program> -DSOURCE=<samebits.cpp> -DROOT=<repository> -DWORK=<folder>
#         -DEMXX=<em++> -DNODE=<node> -P samebits.cmake
file(GLOB core_sources "${ROOT}/core/*.cpp")
# The core writes some numbers with the floating-point to_chars emscripten's libc++ lacks.
execute_process(COMMAND "${EMXX}" -std=c++20 -O0 -fexceptions -I "${ROOT}" -include "${ROOT}/web/core/tochars.h"
                        "${SOURCE}" ${core_sources}
                        -o "${WORK}/samebits.js"
                RESULT_VARIABLE built ERROR_VARIABLE build_errors)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "em++ failed:\n${build_errors}")
endif()
execute_process(COMMAND "${NATIVE}" OUTPUT_VARIABLE native RESULT_VARIABLE native_result)
# emscripten 3.1.6 loads its .wasm with node's fetch unless that is switched off.
execute_process(COMMAND "${NODE}" --no-experimental-fetch "${WORK}/samebits.js" OUTPUT_VARIABLE wasm
                RESULT_VARIABLE wasm_result)
if(NOT native_result EQUAL 0 OR NOT wasm_result EQUAL 0)
    message(FATAL_ERROR "a digest program failed: native ${native_result}, wasm ${wasm_result}")
endif()
if(NOT native STREQUAL wasm)
    message(FATAL_ERROR "native and WebAssembly differ:\n  ${native}  ${wasm}")
endif()
message("same bits: ${native}")
