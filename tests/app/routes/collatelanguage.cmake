# SPDX-License-Identifier: GPL-3.0-or-later
# flitta-routes collate --lang: the same codes give the same rows in English and in a
# stand-in German catalogue, with German's decimal comma and the catalogue's headings and
# statuses; an unknown language or a missing catalogue is a usage error.
#   cmake -DPROGRAM=path/flitta-routes -DWORK=folder -DCATALOGUES=folder -P collatelanguage.cmake
cmake_minimum_required(VERSION 3.25)
# The pseudo-language's brackets around every text of the catalogue.
set(open "⟦")
set(close "⟧")
file(WRITE "${WORK}/codes-lang.txt" "Ana: 20000-01600-429\nBen 20000-01600-42A\n")
function(collate name)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env FLITTA_TRANSLATIONS=${CATALOGUES}
                            "${PROGRAM}" collate - --time-limit 5 ${ARGN}
        INPUT_FILE "${WORK}/codes-lang.txt" OUTPUT_VARIABLE table ERROR_VARIABLE errors RESULT_VARIABLE status)
    set(${name}_table "${table}" PARENT_SCOPE)
    set(${name}_errors "${errors}" PARENT_SCOPE)
    set(${name}_status "${status}" PARENT_SCOPE)
endfunction()
collate(english --lang en)
collate(german --lang de-DE)
foreach(run english german)
    if(NOT ${run}_status EQUAL 0 OR NOT ${run}_errors STREQUAL "")
        message(FATAL_ERROR "${run}: status ${${run}_status}: ${${run}_errors}")
    endif()
endforeach()
if(NOT english_table MATCHES "^field\tplayer\t" OR NOT english_table MATCHES "\tnearest\r?\n")
    message(FATAL_ERROR "English table:\n${english_table}")
endif()
if(NOT german_table MATCHES "^${open}field\tplayer\t" OR NOT german_table MATCHES "\t${open}nearest${close}\r?\n"
   OR NOT german_table MATCHES "\t0,[0-9][0-9][0-9][0-9]\t")
    message(FATAL_ERROR "German table:\n${german_table}")
endif()
# Without the catalogue's brackets and with a full stop for the comma, the rows are the same.
string(REPLACE "${open}" "" plain "${german_table}")
string(REPLACE "${close}" "" plain "${plain}")
string(REGEX REPLACE "([0-9]),([0-9])" "\\1.\\2" plain "${plain}")
if(NOT plain STREQUAL english_table)
    message(FATAL_ERROR "the rows differ:\n${english_table}\n---\n${german_table}")
endif()
foreach(bad "--lang;xx" "--lang;fr")
    collate(refused ${bad})
    if(NOT refused_status EQUAL 2 OR NOT refused_errors MATCHES "language|catalogue")
        message(FATAL_ERROR "${bad}: status ${refused_status}: ${refused_errors}")
    endif()
endforeach()
