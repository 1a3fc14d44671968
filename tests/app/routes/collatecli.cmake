# SPDX-License-Identifier: GPL-3.0-or-later
# Runs flitta-routes collate on result codes from standard input and checks the table:
#   cmake -DPROGRAM=path/flitta-routes -DWORK=folder -P collatecli.cmake
cmake_minimum_required(VERSION 3.25)
# A run on field 2000-001T (seed 1) handed in amid other text, and a mistyped code, each
# after its player's name.
file(WRITE "${WORK}/codes.txt" "Class 7b\n\nAna: 20000-01600-429, late\nBen 20000-01600-42A\n")
execute_process(COMMAND "${PROGRAM}" collate - --time-limit 5
    INPUT_FILE "${WORK}/codes.txt" OUTPUT_FILE "${WORK}/table.txt"
    ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "status ${status}: ${errors}")
endif()
# CMake reads text with its CR LF made LF: the line ends are counted on the bytes.
file(READ "${WORK}/table.txt" bytes HEX)
string(REGEX MATCHALL "0d0a" crlf "${bytes}")
string(REGEX MATCHALL "0a" lf "${bytes}")
list(LENGTH crlf crlf_count)
list(LENGTH lf lf_count)
if(NOT crlf_count EQUAL 7 OR NOT lf_count EQUAL 7)
    message(FATAL_ERROR "expected 7 lines each ending with CR LF: ${crlf_count} CR LF, ${lf_count} LF")
endif()
file(READ "${WORK}/table.txt" table)
string(REPLACE "\t" "<T>" table "${table}")
string(REPLACE "\r" "" table "${table}")
string(REGEX REPLACE "\n$" "" table "${table}")
string(REPLACE "\n" ";" lines "${table}")
list(LENGTH lines count)
if(NOT count EQUAL 7)
    message(FATAL_ERROR "expected a header, two runs and four foragers, got ${count} lines:\n${table}")
endif()
list(GET lines 0 header)
if(NOT header STREQUAL "field<T>player<T>visits<T>reward<T>cost<T>ratio<T>best<T>rank<T>status")
    message(FATAL_ERROR "header: ${header}")
endif()
set(row_patterns
    "^2000-001T<T>Ana<T>3<T>[0-9]+<T>[0-9]+<T>[0-9][.,][0-9][0-9][0-9][0-9]<T><T><T>incomplete$"
    "^<T>Ben<T><T><T><T><T><T><T>The check symbol does not match: a symbol is mistyped. \\(standard input, line 4\\)$"
    "^2000-001T<T><T>15<T>[0-9]+<T>[0-9]+<T>[0-9][.,][0-9][0-9][0-9][0-9]<T>[0-9]+[.,][0-9]<T><T>nearest$"
    "^2000-001T<T><T>15<T>[0-9]+<T>[0-9]+<T>[0-9][.,][0-9][0-9][0-9][0-9]<T>[0-9]+[.,][0-9]<T><T>greedy$"
    "^2000-001T<T><T>15<T>[0-9]+<T>[0-9]+<T>[0-9][.,][0-9][0-9][0-9][0-9]<T>[0-9]+[.,][0-9]<T><T>richest$"
    "^2000-001T<T><T>15<T>[0-9]+<T>[0-9]+<T>[0-9][.,][0-9][0-9][0-9][0-9]<T>100[.,]0<T><T>best$")
foreach(row RANGE 1 6)
    list(GET lines ${row} line)
    math(EXPR at "${row} - 1")
    list(GET row_patterns ${at} pattern)
    if(NOT line MATCHES "${pattern}")
        message(FATAL_ERROR "row ${row}: ${line}")
    endif()
endforeach()
