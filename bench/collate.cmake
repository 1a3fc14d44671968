# SPDX-License-Identifier: GPL-3.0-or-later
# A class's results at scale: 1,000 runs over 20 meadows read, recomputed and collated,
# best routes included, against the same meadows solved one after another.
add_executable(bench_collate ${CMAKE_CURRENT_LIST_DIR}/bench_collate.cpp)
target_include_directories(bench_collate PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_collate PRIVATE flitta_desktop)
set_target_properties(bench_collate PROPERTIES AUTOMOC OFF)
