# SPDX-License-Identifier: GPL-3.0-or-later
# flitta-routes collate: the class table on the command line.
add_library(flitta_collate STATIC
    ${CMAKE_CURRENT_LIST_DIR}/collate.cpp ${CMAKE_CURRENT_LIST_DIR}/collate.h
)
target_include_directories(flitta_collate PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(flitta_collate PUBLIC flitta_classfiles)
set_target_properties(flitta_collate PROPERTIES AUTOMOC OFF)
