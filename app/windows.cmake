# SPDX-License-Identifier: GPL-3.0-or-later
# The About, Help and speed-control windows.
add_library(flitta_windows STATIC
    unit2.cpp unit2.h
    unit3.cpp unit3.h
    unit4.cpp unit4.h
)
target_link_libraries(flitta_windows PUBLIC flitta_displaywindows flitta_display Qt6::Widgets)

# The Help window's legend pictures are part of the program, not files of the game folder:
# the build draws them (flitta_assets) and compiles them in as resources ":/legend/legendN.png",
# N the species number.
set(flitta_legend_dir "${CMAKE_BINARY_DIR}/legend")
set(flitta_legend_pictures)
foreach(species RANGE 1 6)
    list(APPEND flitta_legend_pictures "${flitta_legend_dir}/legend${species}.png")
endforeach()
set_source_files_properties(${flitta_legend_pictures} PROPERTIES GENERATED TRUE)
qt_add_resources(flitta_windows flitta_legend
    PREFIX "/legend"
    BASE "${flitta_legend_dir}"
    FILES ${flitta_legend_pictures}
    OUTPUT_TARGETS flitta_legend_targets
)
# The pictures come from another folder's rule: build them before the resources.
add_dependencies(flitta_windows flitta_assets)
foreach(resource_target IN LISTS flitta_legend_targets)
    add_dependencies(${resource_target} flitta_assets)
endforeach()
