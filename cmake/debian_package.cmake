# Debian packages through CPack (cpack -G DEB in the build directory):
#   fifteen                   the programs, manual pages, desktop entries,
#                             icons and notes (the Runtime component)
#   fifteen-dbgsym            the programs' debug information, split off
#                             (the programs in fifteen are stripped)
#   libfifteen-tools-dev      headers, libraries, CMake and pkg-config
#                             packages, the API reference (the Development
#                             component)
# They are built from a tree configured for the system's prefix, /usr, with
# the distribution's build flags: scripts/build-packages.sh does both. A tree
# configured for another prefix builds no packages, since its programs and
# libraries would stand in the wrong places (bin/ for games, lib/ without the
# architecture's directory).
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "Debian packages: not from this tree (prefix ${CMAKE_INSTALL_PREFIX}); scripts/build-packages.sh builds them")
  return()
endif()

set(CPACK_PACKAGE_NAME fifteen)
set(CPACK_PACKAGE_VENDOR "The fifteen developers")
set(CPACK_PACKAGE_CONTACT "${FIFTEEN_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY fifteen)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")

# Install under the package's prefix through DESTDIR, so that files written
# at install time (desktop entries, pkg-config files) name /usr, not the
# staging directory.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FIFTEEN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SOURCE fifteen)
if(FIFTEEN_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FIFTEEN_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME fifteen)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION games)
# The programs stripped, their debug information in fifteen-dbgsym (found by
# build id under /usr/lib/debug).
set(CPACK_DEBIAN_RUNTIME_DEBUGINFO_PACKAGE ON)
# Read at run time: console-data's PC fonts (the window's 8x16, which could
# also come from unifont, and the graphics screen's 8x8 and 8x16, which only
# console-data has) and the graphics screen's stroked fonts.
set(FIFTEEN_FONT_PACKAGES "console-data, hershey-fonts-data")
# Opened at run time when first needed, so dpkg-shlibdeps cannot see them:
# libpng (PNG pictures of the graphics screen, the window's screenshots), zlib
# (the compressed console fonts).
set(FIFTEEN_LOADED_LIBRARY_PACKAGES "libpng16-16, zlib1g")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${FIFTEEN_FONT_PACKAGES}, ${FIFTEEN_LOADED_LIBRARY_PACKAGES}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SUGGESTS "unifont")
# SDL is opened at run time, for the window and the speaker's sound only (a
# game in a terminal plays without it, silently): not a dependency that
# dpkg-shlibdeps can see, and not one the game needs to run, but found with
# it in all but unusual installations.
set(FIFTEEN_SDL_PACKAGE "libsdl2-2.0-0")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "${FIFTEEN_SDL_PACKAGE}")
# First line the synopsis; CPack indents the rest.
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
"sliding puzzle of 15 tiles on an emulated PC text screen
Slide the tiles 1 to 15 into ascending order on a 4 x 4 board. The moves
are counted and turned into points, the ten best results are kept, and
games can be stored, replayed move by move and taken up again.

The game runs on an emulated PC (text screen, BIOS keyboard, speaker, mouse,
graphics screen) shown in a terminal or in a window of its own. The package
also holds fifteen-tour, a tour of every service of the game's text-screen
toolkit.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libfifteen-tools-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
"text-screen toolkit of fifteen and its emulated PC, for other programs
The text-screen toolkit of the game fifteen (cell writing, boxes, a message
box, key input, menus, file utilities, password prompts, effects) on its
emulated PC, with the terminal backend that shows it and a headless
backend for tests: headers, libraries, a CMake package (fifteen_tools) and
pkg-config files (fifteen-tools, fifteen-tools-scripted), and the API
reference in /usr/share/doc/libfifteen-tools-dev/html.")
if(BUILD_SHARED_LIBS)
  # The shared libraries travel in the game's package.
  set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
endif()
# A program built on the package links what the libraries ask for: the
# development packages that hold those pkg-config modules, as dpkg knows them.
set(_fifteen_dev_depends pkg-config)
find_program(DPKG_QUERY_PROGRAM dpkg-query)
foreach(module IN LISTS FIFTEEN_ALL_PC_MODULES)
  execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --variable=pcfiledir ${module}
    OUTPUT_VARIABLE pcdir OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  set(owner)
  if(NOT failed AND DPKG_QUERY_PROGRAM)
    execute_process(COMMAND ${DPKG_QUERY_PROGRAM} -S ${pcdir}/${module}.pc
      OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REGEX REPLACE "[:,].*$" "" owner "${owner}")
  endif()
  if(owner)
    list(APPEND _fifteen_dev_depends ${owner})
  else()
    message(STATUS "Debian package: no package known to hold the pkg-config module ${module}")
  endif()
endforeach()
list(REMOVE_DUPLICATES _fifteen_dev_depends)
list(SORT _fifteen_dev_depends)
list(JOIN _fifteen_dev_depends ", " CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS)
# A program built on the toolkit reads the same fonts as the game.
string(APPEND CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS ", ${FIFTEEN_FONT_PACKAGES}, ${FIFTEEN_LOADED_LIBRARY_PACKAGES}")
if(FIFTEEN_API_REFERENCE)
  # The API reference's pages use the system's jQuery.
  string(APPEND CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS ", libjs-jquery")
endif()
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS "unifont")
# Programs built on the toolkit open SDL as the game does.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_RECOMMENDS "${FIFTEEN_SDL_PACKAGE}")

# Static libraries without their debug sections, as Debian ships them
# (CPack strips only what goes into a debug-symbols package).
find_program(FIFTEEN_STRIP_PROGRAM NAMES ${CMAKE_STRIP} strip REQUIRED)
configure_file(${CMAKE_CURRENT_LIST_DIR}/strip_static_libraries.cmake.in
  ${CMAKE_BINARY_DIR}/cmake/strip_static_libraries.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/cmake/strip_static_libraries.cmake)

include(CPack)
