# SPDX-License-Identifier: GPL-3.0-or-later
# flitta-routes and field codes of version 2: describe names the seed, the experiment and
# each setting; the route table lays out the meadow under its rules; a refused code says why.
#   cmake -DPROGRAM=path/flitta-routes -P describecli.cmake
cmake_minimum_required(VERSION 3.25)

function(expect_output name expected)
    execute_process(COMMAND "${PROGRAM}" ${ARGN}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT err STREQUAL "" OR NOT out STREQUAL "${expected}")
        message(FATAL_ERROR "${name}: status ${status}, stderr '${err}'\ngot:\n${out}\nexpected:\n${expected}")
    endif()
endfunction()

# Typed in lower case: the code comes back as written by the program.
expect_output("own experiment" [=[Field code: 4000-C1SG-R4C0-0F
Seed: 12345
Experiment: Own experiment
Currency: net gain (reward - cost)
Handling cost per visit: 0
Flight cost: 7/5 of the distance
Rewards: Standard (1, 3, 8, 5, 7, 10)
Species counts: Rich scarce (30, 40, 4, 15, 8, 3)
Layout: even
Visits per run: 20
]=] describe 4000-c1sg-r4c0-0f)

expect_output("ready-made condition" [=[Field code: 4000-0018-W080-05
Seed: 1
Experiment: Flying cost with handling (dear flights (8/5))
Currency: reward/cost
Handling cost per visit: 16
Flight cost: 8/5 of the distance
Rewards: Standard (1, 3, 8, 5, 7, 10)
Species counts: Standard (8, 35, 19, 9, 12, 17)
Layout: even
Visits per run: 15
]=] describe 4000-0018-W080-05)

expect_output("standard rules" [=[Field code: 2000-001T
Seed: 1
Experiment: standard rules
Currency: reward/cost
Handling cost per visit: 0
Flight cost: 4/5 of the distance
Rewards: Standard (1, 3, 8, 5, 7, 10)
Species counts: Standard (8, 35, 19, 9, 12, 17)
Layout: even
Visits per run: 15
]=] describe 2000-001T)

expect_output("patches that run dry" [=[Field code: 4000-0010-C1RW-0G
Seed: 1
Experiment: Stay or go (dear travel (100))
Currency: reward/cost
Handling cost per visit: 0
Flight cost: 4/5 of the distance
Rewards: Standard (1, 3, 8, 5, 7, 10)
Species counts: Standard (8, 35, 19, 9, 12, 17)
Layout: 12 patches
Visits per run: 15
Patches run dry: by 4/5 a visit
Travel between patches: 100
]=] describe 4000-0010-C1RW-0G)

expect_output("sure thing or gamble" [=[Field code: 4000-0010-C081-RW
Seed: 1
Experiment: Own experiment
Currency: reward/cost
Handling cost per visit: 0
Flight cost: 4/5 of the distance
Rewards: Standard (1, 3, 8, 5, 7, 10)
Species counts: Standard (8, 35, 19, 9, 12, 17)
Layout: even
Visits per run: 15
Gamble: Camel 1 in 3
Day's need: 100
]=] describe 4000-0010-C081-RW)

# The same code with the lowest reserved bit set is from a newer Flitta.
execute_process(COMMAND "${PROGRAM}" describe 4000-0010-C081-ST
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 2 OR NOT err MATCHES "from a newer Flitta" OR NOT out STREQUAL "")
    message(FATAL_ERROR "a reserved bit: status ${status}, stderr '${err}', stdout '${out}'")
endif()

# Depletion on an even layout is refused, and the message says why.
execute_process(COMMAND "${PROGRAM}" describe 4000-0010-C08G-0Y
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 2 OR NOT err MATCHES "on an even layout; they need a layout of patches" OR NOT out STREQUAL "")
    message(FATAL_ERROR "depletion on an even layout: status ${status}, stderr '${err}', stdout '${out}'")
endif()

# Refused: a mistyped check symbol, a wrong length, no code at all.
foreach(arguments IN ITEMS "describe;4000-C1SG-R4C0-0G" "describe;4000-C1SG-R4C0" "describe")
    execute_process(COMMAND "${PROGRAM}" ${arguments}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    if(NOT status EQUAL 2 OR err STREQUAL "" OR NOT out STREQUAL "")
        message(FATAL_ERROR "${arguments}: status ${status}, stderr '${err}', stdout '${out}'")
    endif()
endforeach()

# The route table of a 20-visit meadow: every forager's route has the meadow's 20 visits.
execute_process(COMMAND "${PROGRAM}" 4000-0010-C0C0-06 --time-limit 0
    OUTPUT_VARIABLE table ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "route table: status ${status}: ${errors}")
endif()
string(REPEAT " [0-9]+" 19 more_flowers)
foreach(forager IN ITEMS nearest greedy richest best)
    if(NOT table MATCHES "\n${forager}\t[0-9]+${more_flowers}\t")
        message(FATAL_ERROR "route table: no ${forager} route of 20 visits:\n${table}")
    endif()
endforeach()

# The usage names the new command.
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE usage)
if(NOT usage MATCHES "flitta-routes describe CODE")
    message(FATAL_ERROR "usage does not name describe:\n${usage}")
endif()
