# SPDX-License-Identifier: GPL-3.0-or-later
# The two option windows: the Sound Options and Data Display Options windows.
add_library(flitta_optionwindows STATIC
    ${CMAKE_CURRENT_LIST_DIR}/unit5.cpp ${CMAKE_CURRENT_LIST_DIR}/unit5.h
    ${CMAKE_CURRENT_LIST_DIR}/unit6.cpp ${CMAKE_CURRENT_LIST_DIR}/unit6.h
)
target_include_directories(flitta_optionwindows PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(flitta_optionwindows PUBLIC flitta_settings flitta_shell Qt6::Widgets)
