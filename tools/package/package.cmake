# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, for installing once for every account of a machine:
#   cmake --build build --target package   ->   build/flitta_<version>_<arch>.deb
# It holds what cmake --install lays out (app/install/install.cmake) under /usr, plus:
#   /usr/bin/flitta                      a launcher that starts the game in its folder
#   /usr/bin/flitta-routes               -> ../lib/flitta/flitta-routes (when that tool is built)
#   /usr/share/man/man6/flitta.6.gz, /usr/share/man/man1/flitta-routes.1.gz
#   /usr/share/doc/flitta/copyright, /usr/share/doc/flitta/changelog.gz
#   /usr/share/flitta/flitta.html          the browser edition (when the build makes it: FLITTA_WEB)
# The launcher, the manual pages and the two documents are installed by cmake --install
# too, so a per-user install gains the same commands. Included from the top level after
# every target is defined, so that the route tool is seen when the build has it.
include(GNUInstallDirs)

set(FLITTA_MAINTAINER "Flitta developers <maintainers@users.noreply.c-seed-761ad2cb.example>")
set(flitta_package_prefix /usr)
set(flitta_package_source "${CMAKE_CURRENT_LIST_DIR}")
set(flitta_package_build "${CMAKE_BINARY_DIR}/package")
file(MAKE_DIRECTORY "${flitta_package_build}")

# The launcher names the game folder relative to its own place.
if(IS_ABSOLUTE "${FLITTA_INSTALL_GAMEDIR}")
    set(FLITTA_LAUNCHER_TO_GAME "${FLITTA_INSTALL_GAMEDIR}")
    set(FLITTA_GAME_FOLDER "${FLITTA_INSTALL_GAMEDIR}")
else()
    file(RELATIVE_PATH FLITTA_LAUNCHER_TO_GAME "/prefix/${CMAKE_INSTALL_BINDIR}"
         "/prefix/${FLITTA_INSTALL_GAMEDIR}")
    set(FLITTA_GAME_FOLDER "${flitta_package_prefix}/${FLITTA_INSTALL_GAMEDIR}")
endif()
configure_file("${flitta_package_source}/flitta.in" "${flitta_package_build}/flitta" @ONLY)
install(PROGRAMS "${flitta_package_build}/flitta" DESTINATION "${CMAKE_INSTALL_BINDIR}")

set(flitta_installed_programs Flitta)

set(flitta_manual_pages flitta.6)
# flitta-routes installs itself into the game folder (app/routescli); here it gets its
# command on the PATH and its manual page.
if(TARGET flitta_routes_cli)
    list(APPEND flitta_manual_pages flitta-routes.1)
    list(APPEND flitta_installed_programs flitta_routes_cli)
    file(CREATE_LINK "${FLITTA_LAUNCHER_TO_GAME}/flitta-routes" "${flitta_package_build}/flitta-routes" SYMBOLIC)
    install(FILES "${flitta_package_build}/flitta-routes" DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()

# Installed programs resolve every symbol at start-up, so their relocations can be made read-only (bind now).
foreach(program IN LISTS flitta_installed_programs)
    target_link_options(${program} PRIVATE LINKER:-z,relro,-z,now)
endforeach()

# Manual pages and the changelog are compressed as Debian keeps them: gzip -9, no name or time
# stamp. The version goes in first; gzip replaces a copy, so the configured file stays.
set(flitta_compressed)
foreach(document IN LISTS flitta_manual_pages ITEMS changelog)
    configure_file("${flitta_package_source}/${document}" "${flitta_package_build}/configured/${document}" @ONLY)
    add_custom_command(
        OUTPUT "${flitta_package_build}/${document}.gz"
        COMMAND ${CMAKE_COMMAND} -E copy "${flitta_package_build}/configured/${document}" "${flitta_package_build}/${document}"
        COMMAND gzip -9nf "${flitta_package_build}/${document}"
        DEPENDS "${flitta_package_build}/configured/${document}"
        COMMENT "Compressing ${document}"
        VERBATIM)
    list(APPEND flitta_compressed "${flitta_package_build}/${document}.gz")
    if(document MATCHES "\\.([0-9])$")
        list(APPEND flitta_man${CMAKE_MATCH_1}_pages "${flitta_package_build}/${document}.gz")
    endif()
endforeach()
configure_file("${flitta_package_source}/copyright" "${flitta_package_build}/copyright" @ONLY)
configure_file("${flitta_package_source}/postrm.in" "${flitta_package_build}/control/postrm" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
add_custom_target(flitta_package_documents ALL DEPENDS ${flitta_compressed})

foreach(section 1 6)
    if(flitta_man${section}_pages)
        install(FILES ${flitta_man${section}_pages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
    endif()
endforeach()
install(FILES "${flitta_package_build}/copyright" "${flitta_package_build}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/flitta")
# The browser edition: one page a teacher copies from here to the school's web space or a stick.
if(FLITTA_WEB_PAGE)
    install(FILES "${FLITTA_WEB_PAGE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/flitta")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flitta)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${FLITTA_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${flitta_package_prefix}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FLITTA_MAINTAINER}")
# "games" would ask for the commands in /usr/games; the game is teaching material first.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries found by shlibdeps: fonts for the Arabic and Simplified Chinese
# catalogues, and Qt's own translations of its standard buttons and dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-wqy-microhei, qt6-translations-l10n")
# The game asks for Arial; Liberation Sans has its metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${flitta_package_build}/control/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "teaching game about optimal foraging
You are a bee on a meadow of 100 flowers of six species. Each click flies
the bee to a flower: the visit earns that flower's reward, once, and costs
in proportion to the distance flown. A run is 15 visits, and the point is
to gather much reward for little flying.
.
Every visit is logged with its reward, cost and reward/cost ratio, the
totals are shown as you go, and the whole log can be copied for a
spreadsheet or printed.")
if(FLITTA_WEB_PAGE)
    string(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION "
.
The package also holds the browser edition, /usr/share/flitta/flitta.html:
one self-contained page that plays the same game in any current browser,
offline, to be handed out to a class.")
endif()
include(CPack)
