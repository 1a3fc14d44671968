# SPDX-License-Identifier: GPL-3.0-or-later
# The main window and start-up, as a library the window tests link, and the game itself.
add_library(flitta_mainwindow STATIC
    unit1.cpp unit1.h
    startup.cpp startup.h
    browseredition.cpp browseredition.h
)
target_link_libraries(flitta_mainwindow PUBLIC
    flitta_displaywindows flitta_core flitta_display flitta_fieldview flitta_logtext flitta_logbox
    flitta_settings flitta_sound flitta_windows flitta_optionwindows flitta_fieldcodewindow
    flitta_filedialogs flitta_saverun flitta_classresultswindow
    flitta_report flitta_projectorwindow flitta_experimentwindow
    Qt6::Widgets Qt6::PrintSupport Qt6::Multimedia)

add_executable(Flitta main.cpp)
target_link_libraries(Flitta PRIVATE flitta_mainwindow)
set_target_properties(Flitta PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${FLITTA_GAME_DIR}")
# The window icon is drawn by the build (flitta_assets) and compiled in.
set_source_files_properties("${CMAKE_BINARY_DIR}/icons/flitta.png" PROPERTIES GENERATED TRUE)
qt_add_resources(Flitta flitta_icon
    PREFIX "/flitta"
    BASE "${CMAKE_BINARY_DIR}/icons"
    FILES "${CMAKE_BINARY_DIR}/icons/flitta.png"
    OUTPUT_TARGETS flitta_icon_targets
)
add_dependencies(Flitta flitta_assets)

# Everything a player needs in the game folder: the program, its pictures and sounds.
add_custom_target(flitta_game ALL DEPENDS Flitta flitta_assets)
