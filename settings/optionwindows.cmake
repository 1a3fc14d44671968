# SPDX-License-Identifier: GPL-3.0-or-later
# The two option windows: the Sound Options and Data Display Options windows.
add_library(flitta_optionwindows STATIC
    unit5.cpp unit5.h
    unit6.cpp unit6.h
    optionboxes.cpp optionboxes.h
)
target_link_libraries(flitta_optionwindows PUBLIC flitta_settings flitta_displaywindows Qt6::Widgets)
