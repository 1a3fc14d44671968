# SPDX-License-Identifier: GPL-3.0-or-later
# The sound cues: the cue rules over a sound-service seam, and the Qt Multimedia service.
add_library(flitta_sound STATIC
    soundcues.cpp soundcues.h
    qtsound.cpp qtsound.h
)
target_link_libraries(flitta_sound
    PUBLIC flitta_core flitta_display flitta_settings Qt6::Core
    PRIVATE Qt6::Multimedia Qt6::Widgets)
