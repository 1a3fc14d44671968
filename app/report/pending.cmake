# SPDX-License-Identifier: GPL-3.0-or-later
# Temporary stand-ins for libraries still being written; removed when they land.
if(NOT TARGET flitta_routes)
    add_library(flitta_pending STATIC ${CMAKE_CURRENT_LIST_DIR}/pending.cpp)
    target_include_directories(flitta_pending PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(flitta_pending PUBLIC flitta_model)
    add_library(flitta_routes ALIAS flitta_pending)
    add_library(flitta_fieldcode ALIAS flitta_pending)
    add_library(flitta_resultcode ALIAS flitta_pending)
endif()
