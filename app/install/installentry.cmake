# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cmake --install: writes the desktop entry for the place the game folder is being
# installed to (the final place: DESTDIR, a staging root, is not part of it).
# Set by app/install/install.cmake: flitta_app_id, flitta_game_subdir, flitta_data_subdir,
# flitta_entry_template, flitta_entry_staging.

cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE flitta_prefix)
cmake_path(APPEND flitta_prefix "${flitta_game_subdir}" OUTPUT_VARIABLE flitta_game_dir)
cmake_path(NORMAL_PATH flitta_game_dir)
string(REGEX REPLACE "/$" "" flitta_game_dir "${flitta_game_dir}")
set(flitta_executable "${flitta_game_dir}/Flitta")

if(flitta_game_dir MATCHES "[\n\r\t]")
    message(FATAL_ERROR "The game folder's path holds a line break or a tab, which a desktop entry "
                        "cannot name: ${flitta_game_dir}")
endif()

# A string value of a desktop entry writes each backslash doubled.
function(flitta_entry_string value result)
    string(REPLACE "\\" "\\\\" value "${value}")
    set(${result} "${value}" PARENT_SCOPE)
endfunction()

# An Exec argument with any reserved character goes in double quotes, with ", `, $ and \
# escaped by a backslash; a literal % is written %%.
function(flitta_exec_argument value result)
    string(REPLACE "%" "%%" value "${value}")
    if(value MATCHES "[^-A-Za-z0-9_./+,:=@%]")
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" value "${value}")
        set(value "\"${value}\"")
    endif()
    flitta_entry_string("${value}" value)
    set(${result} "${value}" PARENT_SCOPE)
endfunction()

set(APP_ID "${flitta_app_id}")
flitta_entry_string("${flitta_executable}" TRY_EXEC)
flitta_exec_argument("${flitta_executable}" EXEC)
flitta_entry_string("${flitta_game_dir}" GAME_FOLDER)

file(READ "${flitta_entry_template}" flitta_entry)
string(CONFIGURE "${flitta_entry}" flitta_entry @ONLY)
file(MAKE_DIRECTORY "${flitta_entry_staging}")
file(WRITE "${flitta_entry_staging}/${flitta_app_id}.desktop" "${flitta_entry}")
file(INSTALL "${flitta_entry_staging}/${flitta_app_id}.desktop"
     DESTINATION "${flitta_prefix}/${flitta_data_subdir}/applications")
