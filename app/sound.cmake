# SPDX-License-Identifier: GPL-3.0-or-later
# The sound cues: the cue rules over a sound-service seam, and the Qt Multimedia service.
add_library(flitta_sound STATIC
    ${CMAKE_CURRENT_LIST_DIR}/soundcues.cpp ${CMAKE_CURRENT_LIST_DIR}/soundcues.h
    ${CMAKE_CURRENT_LIST_DIR}/qtsound.cpp ${CMAKE_CURRENT_LIST_DIR}/qtsound.h
)
target_include_directories(flitta_sound PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(flitta_sound
    PUBLIC flitta_model flitta_settings Qt6::Core
    PRIVATE Qt6::Multimedia Qt6::Widgets)
