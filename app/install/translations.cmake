# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's catalogues: every language po/LINGUAS ships, its po/<code>.po compiled by
# lrelease into <game folder>/translations/flitta_<code>.qm, where the program looks for it.
# No LINGUAS, or one naming no language, builds none: the program then speaks English only.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

# One catalogue compiled: a PO file into a .qm file, rebuilt when the PO file changes.
function(flitta_compile_catalogue po qm)
    get_filename_component(qm_folder "${qm}" DIRECTORY)
    add_custom_command(OUTPUT "${qm}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${qm_folder}"
        COMMAND Qt6::lrelease -silent "${po}" -qm "${qm}"
        DEPENDS "${po}" Qt6::lrelease
        COMMENT "Compiling ${po}"
        VERBATIM)
endfunction()

set(flitta_linguas_file "${PROJECT_SOURCE_DIR}/po/LINGUAS")
set(FLITTA_LANGUAGES "")
if(EXISTS "${flitta_linguas_file}")
    # Reconfigure when the list of shipped languages changes.
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${flitta_linguas_file}")
    file(STRINGS "${flitta_linguas_file}" flitta_linguas_lines)
    foreach(line IN LISTS flitta_linguas_lines)
        string(REGEX REPLACE "#.*" "" line "${line}")
        string(REGEX MATCHALL "[^ \t]+" codes "${line}")
        list(APPEND FLITTA_LANGUAGES ${codes})
    endforeach()
endif()

set(flitta_catalogues "")
foreach(code IN LISTS FLITTA_LANGUAGES)
    set(po "${PROJECT_SOURCE_DIR}/po/${code}.po")
    if(NOT EXISTS "${po}")
        message(FATAL_ERROR "po/LINGUAS ships ${code}, but po/${code}.po does not exist")
    endif()
    set(qm "${FLITTA_GAME_DIR}/translations/flitta_${code}.qm")
    flitta_compile_catalogue("${po}" "${qm}")
    list(APPEND flitta_catalogues "${qm}")
endforeach()
add_custom_target(flitta_translations ALL DEPENDS ${flitta_catalogues})
if(flitta_catalogues)
    install(FILES ${flitta_catalogues} DESTINATION "${FLITTA_INSTALL_GAMEDIR}/translations")
endif()
