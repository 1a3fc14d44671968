# SPDX-License-Identifier: GPL-3.0-or-later
# Speed and memory against a yardstick measured in the same run (bench/run.sh, README.md):
# the flight's wait against a polling one, and the game's start-up against a bare window.
add_executable(bench_flightwait bench_flightwait.cpp flightbench.h)
target_link_libraries(bench_flightwait PRIVATE flitta_ui Qt6::Widgets)

add_executable(bench_barewindow bench_barewindow.cpp)
target_link_libraries(bench_barewindow PRIVATE Qt6::Widgets)

find_package(X11)
if(X11_FOUND)
    add_executable(bench_windowwatch windowwatch.cpp)
    target_link_libraries(bench_windowwatch PRIVATE X11::X11)
endif()
