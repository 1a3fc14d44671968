# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(bench_model bench_model.cpp)
target_link_libraries(bench_model PRIVATE flitta_model benchmark::benchmark_main)
