# SPDX-License-Identifier: GPL-3.0-or-later
# Runs flitta-routes on a field code and checks the table's shape:
#   cmake -DPROGRAM=path/flitta-routes -P cliout.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${PROGRAM}" 2000-001T --visits 6
    OUTPUT_VARIABLE table ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "status ${status}: ${errors}")
endif()
string(REPLACE "\t" "<T>" table "${table}")
string(REGEX REPLACE "\n$" "" table "${table}")
string(REPLACE "\n" "|" lines "${table}")
string(REPLACE "|" ";" lines "${lines}")
list(LENGTH lines count)
if(NOT count EQUAL 5)
    message(FATAL_ERROR "expected a header and four rows, got ${count} lines:\n${table}")
endif()
list(GET lines 0 header)
if(NOT header STREQUAL "forager<T>flowers<T>reward<T>cost<T>ratio<T>proof<T>bound<T>seconds")
    message(FATAL_ERROR "header: ${header}")
endif()
# Six flowers: CMake's expressions have no counted repeats.
string(REPEAT " [0-9]+" 5 more_flowers)
set(row_patterns
    "^nearest<T>[0-9]+${more_flowers}<T>[0-9]+<T>[0-9]+<T>[0-9]\\.[0-9][0-9][0-9][0-9]<T><T><T>$"
    "^greedy<T>[0-9]+${more_flowers}<T>[0-9]+<T>[0-9]+<T>[0-9]\\.[0-9][0-9][0-9][0-9]<T><T><T>$"
    "^richest<T>[0-9]+${more_flowers}<T>[0-9]+<T>[0-9]+<T>[0-9]\\.[0-9][0-9][0-9][0-9]<T><T><T>$"
    "^best<T>[0-9]+${more_flowers}<T>[0-9]+<T>[0-9]+<T>[0-9]\\.[0-9][0-9][0-9][0-9]<T>proven<T>[0-9]+/[0-9]+<T>[0-9]+\\.[0-9][0-9][0-9]$")
foreach(row RANGE 1 4)
    list(GET lines ${row} line)
    math(EXPR index "${row} - 1")
    list(GET row_patterns ${index} pattern)
    if(NOT line MATCHES "${pattern}")
        message(FATAL_ERROR "row ${row} does not match ${pattern}:\n${line}")
    endif()
endforeach()

# No time for the proof: the best row says so and still gives a bound.
execute_process(COMMAND "${PROGRAM}" 2000-001T --time-limit 0
    OUTPUT_VARIABLE hurried RESULT_VARIABLE hurried_status)
if(NOT hurried_status EQUAL 0 OR NOT hurried MATCHES "\nbest\t[0-9 ]+\t[0-9]+\t[0-9]+\t[0-9]\\.[0-9]+\tunproven\t[0-9]+/[0-9]+\t")
    message(FATAL_ERROR "with no time: status ${hurried_status}\n${hurried}")
endif()

# Under a gamble the foragers' rewards are drawn and the best route's expected: a last column
# says which, and the other codes' table keeps its eight columns.
execute_process(COMMAND "${PROGRAM}" 4000-0010-C081-CN --visits 6
    OUTPUT_VARIABLE gambled ERROR_VARIABLE gambled_errors RESULT_VARIABLE gambled_status)
if(NOT gambled_status EQUAL 0)
    message(FATAL_ERROR "a gamble code: status ${gambled_status}: ${gambled_errors}")
endif()
string(REPLACE "\t" "<T>" gambled "${gambled}")
foreach(pattern
        "^forager<T>flowers<T>reward<T>cost<T>ratio<T>proof<T>bound<T>seconds<T>reward is\n"
        "\nnearest<T>[0-9 ]+<T>[0-9]+<T>[0-9]+<T>[0-9]\\.[0-9]+<T><T><T><T>drawn\n"
        "\ngreedy<T>[0-9 ]+<T>[0-9]+<T>[0-9]+<T>[0-9]\\.[0-9]+<T><T><T><T>drawn\n"
        "\nrichest<T>[0-9 ]+<T>[0-9]+<T>[0-9]+<T>[0-9]\\.[0-9]+<T><T><T><T>drawn\n"
        "\nbest<T>[0-9 ]+<T>[0-9]+<T>[0-9]+<T>[0-9]\\.[0-9]+<T>(un)?proven<T>[0-9]+/[0-9]+<T>[0-9.]+<T>expected\n$")
    if(NOT gambled MATCHES "${pattern}")
        message(FATAL_ERROR "a gamble code's table does not match ${pattern}:\n${gambled}")
    endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" 2000-001X
    OUTPUT_VARIABLE refused_out ERROR_VARIABLE refused_err RESULT_VARIABLE refused_status)
if(NOT refused_status EQUAL 2 OR refused_err STREQUAL "" OR NOT refused_out STREQUAL "")
    message(FATAL_ERROR "a refused code: status ${refused_status}, stderr '${refused_err}', stdout '${refused_out}'")
endif()
