# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(bench_display bench_display.cpp)
target_link_libraries(bench_display PRIVATE flitta_ui benchmark::benchmark_main)
