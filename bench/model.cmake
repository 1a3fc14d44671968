# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(bench_model bench_model.cpp)
target_link_libraries(bench_model PRIVATE flitta_core benchmark::benchmark_main)

add_executable(bench_experiments bench_experiments.cpp)
target_link_libraries(bench_experiments PRIVATE flitta_core)

# The best route where patches run dry, beside the standard meadow's.
add_executable(bench_patches bench_patches.cpp)
target_link_libraries(bench_patches PRIVATE flitta_core)

# The best route for every count of gamble first visits, beside the standard meadow's.
add_executable(bench_gamble bench_gamble.cpp)
target_link_libraries(bench_gamble PRIVATE flitta_core)
