# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install lays out one game folder that can be moved anywhere, plus the desktop's
# entry, icons and AppStream metadata for it:
#   <prefix>/lib/flitta/                       Flitta, the pictures and the sounds
#   <prefix>/share/applications/org.flitta.Flitta.desktop
#   <prefix>/share/icons/hicolor/NxN/apps/org.flitta.Flitta.png
#   <prefix>/share/metainfo/org.flitta.Flitta.metainfo.xml
# The program writes Flitta.ini beside itself when it may write there (a per-user install,
# e.g. cmake --install build --prefix ~/.local), and in the player's ~/.config/flitta/
# otherwise (a system install: the Debian package of tools/package/).
include(GNUInstallDirs)

set(FLITTA_APP_ID "org.flitta.Flitta")
set(FLITTA_INSTALL_GAMEDIR "lib/flitta" CACHE STRING
    "Game folder (executable, pictures, sounds), relative to the install prefix")

set(flitta_game_files Backgrd.bmp Flitta.bmp)
foreach(species RANGE 1 6)
    list(APPEND flitta_game_files f${species}.bmp)
endforeach()
list(APPEND flitta_game_files ${FLITTA_CUE_FILES})
list(TRANSFORM flitta_game_files PREPEND "${FLITTA_GAME_DIR}/")

# The game folder is moved as a whole and links only libraries of the system (Qt's own
# deployment layout, which qt_standard_project_setup assumes, does not apply).
set_target_properties(Flitta PROPERTIES INSTALL_RPATH "" INSTALL_RPATH_USE_LINK_PATH TRUE)
install(TARGETS Flitta RUNTIME DESTINATION "${FLITTA_INSTALL_GAMEDIR}")
# Help > Flitta in the Browser finds the browser edition where the install rules put it
# (tools/package/package.cmake), seen from the game folder.
file(RELATIVE_PATH flitta_page_from_game "/prefix/${FLITTA_INSTALL_GAMEDIR}"
     "/prefix/${CMAKE_INSTALL_DATADIR}/flitta/flitta.html")
set_property(SOURCE "${PROJECT_SOURCE_DIR}/ui/browseredition.cpp" TARGET_DIRECTORY flitta_ui APPEND
             PROPERTY COMPILE_DEFINITIONS FLITTA_PAGE_FROM_GAME="${flitta_page_from_game}")
install(FILES ${flitta_game_files} DESTINATION "${FLITTA_INSTALL_GAMEDIR}")

foreach(size 16 32 48 64 128 256)
    install(FILES "${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/flitta.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME "${FLITTA_APP_ID}.png")
endforeach()

configure_file("${CMAKE_CURRENT_LIST_DIR}/flitta.metainfo.xml.in"
               "${CMAKE_CURRENT_BINARY_DIR}/${FLITTA_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${FLITTA_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The desktop entry names the game folder by its absolute path, known only at install time.
install(CODE "
    set(flitta_app_id [[${FLITTA_APP_ID}]])
    set(flitta_game_subdir [[${FLITTA_INSTALL_GAMEDIR}]])
    set(flitta_data_subdir [[${CMAKE_INSTALL_DATADIR}]])
    set(flitta_entry_template [[${CMAKE_CURRENT_LIST_DIR}/flitta.desktop.in]])
    set(flitta_entry_staging [[${CMAKE_CURRENT_BINARY_DIR}/desktop-entry]])
")
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/installentry.cmake")
