# SPDX-License-Identifier: GPL-3.0-or-later
# The facade's own sources, listed here once for both builds that compile them: the native
# facade library of the parity checks (web/core/CMakeLists.txt) and the WebAssembly module
# (web/core/module/CMakeLists.txt). The game's rules are not listed here: both link
# flitta_core, whose sources core/CMakeLists.txt lists.
set(FLITTA_FACADE_SOURCES
    "${CMAKE_CURRENT_LIST_DIR}/facade.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/facade.h")
# The embind layer, the module only: every file of bindings/, one per domain. A glob with
# CONFIGURE_DEPENDS, so a binding file added or removed is seen at the next build without
# editing a list.
file(GLOB FLITTA_BINDING_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_LIST_DIR}/bindings/*.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/bindings/*.h")
