# SPDX-License-Identifier: GPL-3.0-or-later
# The game's pictures, sounds and icon are computed at build time by two small generators.
add_executable(makepictures makepictures.cpp)
target_link_libraries(makepictures PRIVATE Qt6::Gui)

add_executable(makesounds makesounds.cpp)
# Plain C++: no Qt code to scan.
set_target_properties(makesounds PROPERTIES AUTOMOC OFF)

set(FLITTA_LEGEND_DIR "${CMAKE_BINARY_DIR}/legend")
set(FLITTA_ICON_DIR "${CMAKE_BINARY_DIR}/icons")

set(flitta_picture_outputs
    ${FLITTA_GAME_DIR}/Backgrd.bmp
    ${FLITTA_GAME_DIR}/Flitta.bmp
    ${FLITTA_ICON_DIR}/flitta.png
)
foreach(species RANGE 1 6)
    list(APPEND flitta_picture_outputs
        ${FLITTA_GAME_DIR}/f${species}.bmp
        ${FLITTA_LEGEND_DIR}/legend${species}.png)
endforeach()
foreach(size 16 32 48 64 128 256)
    list(APPEND flitta_picture_outputs ${FLITTA_ICON_DIR}/hicolor/${size}x${size}/apps/flitta.png)
endforeach()

list(TRANSFORM FLITTA_CUE_FILES PREPEND "${FLITTA_GAME_DIR}/" OUTPUT_VARIABLE flitta_sound_outputs)

# Depending on the generator targets reruns them whenever their sources change.
add_custom_command(
    OUTPUT ${flitta_picture_outputs}
    COMMAND makepictures ${FLITTA_GAME_DIR} ${FLITTA_LEGEND_DIR} ${FLITTA_ICON_DIR}
    DEPENDS makepictures
    COMMENT "Drawing the game's pictures and icon"
    VERBATIM
)
add_custom_command(
    OUTPUT ${flitta_sound_outputs}
    COMMAND makesounds ${FLITTA_GAME_DIR}
    DEPENDS makesounds
    COMMENT "Computing the game's sound cues"
    VERBATIM
)
add_custom_target(flitta_assets ALL DEPENDS ${flitta_picture_outputs} ${flitta_sound_outputs})
