# The Debian package that `make package` builds with CPack: the program in /usr/games, its
# manual page, copyright file and changelog, with the runtime dependencies computed from the
# binary by dpkg-shlibdeps.

# Debian's policy and lintian want a name and an e-mail address. The project has no address it
# can answer at, so the address is under .invalid, the top-level domain reserved for names that
# can never resolve (RFC 6761): it says there is no address rather than pretend one. A packager
# with an address of their own sets it here. A build folder configured before keeps the
# placeholder under .example that stood here then; it gives way to the default.
if(CELLARITHMICS_PACKAGE_MAINTAINER MATCHES "\\.example>$")
  message(STATUS "Maintainer: dropping the placeholder '${CELLARITHMICS_PACKAGE_MAINTAINER}'")
  unset(CELLARITHMICS_PACKAGE_MAINTAINER CACHE)
endif()
set(CELLARITHMICS_PACKAGE_MAINTAINER "Cellarithmics developers <no-address@cellarithmics.invalid>"
  CACHE STRING "Maintainer field of the Debian package: a name and an e-mail address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cellarithmics)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${CELLARITHMICS_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku solver for the terminal that shows its search")
set(CPACK_PACKAGE_DESCRIPTION
  "Cellarithmics solves 9x9 Sudoku puzzles in a text terminal and lets you
watch its backtracking search fill the board. Pick one of four built-in
puzzles or type one in cell by cell, pick a speed, and watch; a solved
board can be printed through CUPS.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian ships stripped binaries; the symbols stay in the build tree.
set(CPACK_STRIP_FILES ON)
set(CPACK_CELLARITHMICS_STRIP "${CMAKE_STRIP}")
# The changelog names the maintainer set above; the copyright file is as it stands.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
  ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
set(CPACK_CELLARITHMICS_CHANGELOG ${PROJECT_BINARY_DIR}/debian/changelog)
set(CPACK_CELLARITHMICS_COPYRIGHT ${CMAKE_CURRENT_LIST_DIR}/debian/copyright)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcups is loaded at the first hard copy, not linked, so dpkg-shlibdeps cannot see it: the
# package that holds the library built against is named here, at least at its upstream version.
get_filename_component(cups_library_dir "${CUPS_LIBRARIES}" DIRECTORY)
execute_process(COMMAND dpkg-query --search "${cups_library_dir}/libcups.so.2"
  OUTPUT_VARIABLE cups_owner RESULT_VARIABLE cups_owner_status OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET)
string(REGEX MATCH "^[^:]+" cups_package "${cups_owner}")
if(cups_owner_status EQUAL 0 AND cups_package)
  execute_process(COMMAND dpkg-query --show --showformat=\${Version} "${cups_package}"
    OUTPUT_VARIABLE cups_version OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REGEX REPLACE "^[0-9]+:" "" cups_version "${cups_version}")
  string(REGEX REPLACE "[-+~].*$" "" cups_version "${cups_version}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${cups_package} (>= ${cups_version})")
else()
  message(WARNING "no Debian package holds ${cups_library_dir}/libcups.so.2: the package will "
                  "not name libcups among its dependencies")
endif()
# Debian policy wants manual pages gzipped, games in /usr/games and the copyright file and
# changelog in /usr/share/doc; `make install` keeps the plain page in its bin/ layout.
set(CPACK_PRE_BUILD_SCRIPTS
  ${CMAKE_CURRENT_LIST_DIR}/RequireShlibdeps.cmake
  ${CMAKE_CURRENT_LIST_DIR}/CompressManPages.cmake
  ${CMAKE_CURRENT_LIST_DIR}/InstallAsGame.cmake
  ${CMAKE_CURRENT_LIST_DIR}/StripBuildNotes.cmake
  ${CMAKE_CURRENT_LIST_DIR}/AddPackageDocs.cmake)

include(CPack)
