# SPDX-License-Identifier: GPL-3.0-or-later
# The flight's pace and CPU while the run report's solver works on the other core or the same one.
add_executable(bench_reportpacing ${CMAKE_CURRENT_LIST_DIR}/bench_reportpacing.cpp ${CMAKE_CURRENT_LIST_DIR}/flightbench.h)
target_include_directories(bench_reportpacing PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_reportpacing PRIVATE flitta_ui Qt6::Widgets)
