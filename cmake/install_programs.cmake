# The programs a player installs: fifteen and (once it is built) the toolkit
# tour, with a manual page, a desktop entry and an icon each.

set(FIFTEEN_PROGRAMS fifteen)
if(TARGET fifteen-tour)
  list(APPEND FIFTEEN_PROGRAMS fifteen-tour)
endif()

# Games go in /usr/games when installed for the system (the Debian packages'
# prefix), as the distribution keeps them; under any other prefix in bin/.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(FIFTEEN_PROGRAMS_DIR games)
else()
  set(FIFTEEN_PROGRAMS_DIR ${CMAKE_INSTALL_BINDIR})
endif()
# Installed programs find the toolkit's shared libraries (when built shared)
# beside them, wherever the prefix is.
if(BUILD_SHARED_LIBS)
  file(RELATIVE_PATH _fifteen_bin_to_lib
       ${CMAKE_INSTALL_PREFIX}/${FIFTEEN_PROGRAMS_DIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(${FIFTEEN_PROGRAMS} PROPERTIES
    INSTALL_RPATH "$ORIGIN/${_fifteen_bin_to_lib}")
endif()

install(TARGETS ${FIFTEEN_PROGRAMS}
  RUNTIME DESTINATION ${FIFTEEN_PROGRAMS_DIR} COMPONENT Runtime)

# A desktop launcher starts a program in a directory of the user's own
# (under $XDG_DATA_HOME), since the game keeps its records in the current
# directory and a launcher's would be / or the home directory.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/data/start-in-data-dir.sh
  DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/fifteen
  RENAME start-in-data-dir
  COMPONENT Runtime)

# Writes a file from a template in two steps: at configure time with the
# installation's directories (@FIFTEEN_BINDIR@, @FIFTEEN_LAUNCHER@), then when
# it is installed with @prefix@, the prefix it goes under (cmake --install
# --prefix, the package's /usr), which configure time cannot know.
function(fifteen_path_under_prefix out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "@prefix@/${dir}" PARENT_SCOPE)
  endif()
endfunction()
fifteen_path_under_prefix(FIFTEEN_BINDIR ${FIFTEEN_PROGRAMS_DIR})
# pkg-config files name their directories under ${prefix}, as is usual, so
# that pkg-config --define-variable=prefix=DIR finds an unpacked tree too.
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(FIFTEEN_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(FIFTEEN_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
fifteen_path_under_prefix(_fifteen_libexecdir ${CMAKE_INSTALL_LIBEXECDIR})
set(FIFTEEN_LAUNCHER ${_fifteen_libexecdir}/fifteen/start-in-data-dir)

function(fifteen_install_configured template output destination component)
  set(prefix "@prefix@")
  configure_file(${template} ${output}.in @ONLY)
  install(CODE "
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${output}.in\" \"${output}\" @ONLY)"
    COMPONENT ${component})
  install(FILES ${output} DESTINATION ${destination} COMPONENT ${component})
endfunction()

find_program(GZIP_PROGRAM gzip REQUIRED)
find_program(RSVG_CONVERT_PROGRAM rsvg-convert)
if(NOT RSVG_CONVERT_PROGRAM)
  message(FATAL_ERROR "rsvg-convert not found (it draws the PNG icons): install librsvg2-bin (scripts/install-deps.sh does)")
endif()
set(FIFTEEN_ICON_SIZES 16 24 32 48 64 128 256)
set(FIFTEEN_SCREENSHOT_CAPTION_fifteen "The board in the middle of a game")
set(FIFTEEN_SCREENSHOT_CAPTION_fifteen-tour "The tour's File menu, the toolkit's menu bar")
foreach(program IN LISTS FIFTEEN_PROGRAMS)
  # Manual page, compressed as Debian ships them (-n: no name or time
  # stamp inside, so that the build is reproducible).
  set(page ${CMAKE_BINARY_DIR}/man/${program}.6)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/man/${program}.6 ${page}
    COMMAND ${GZIP_PROGRAM} -9nf ${page}
    DEPENDS ${CMAKE_SOURCE_DIR}/man/${program}.6
    COMMENT "Compressing the manual page ${program}(6)"
    VERBATIM)
  add_custom_target(${program}_manual ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT Runtime)

  # Desktop entry, icons and AppStream data under the program's reverse-DNS
  # id, as desktops and software centres find them: the desktop entry
  # naming the installed launcher and program, the icon as SVG and as PNG
  # in the usual sizes (drawn from the SVG at build time).
  if(program STREQUAL "fifteen")
    set(FIFTEEN_ID ${FIFTEEN_APP_ID})
  else()
    set(FIFTEEN_ID ${FIFTEEN_TOUR_APP_ID})
  endif()
  fifteen_install_configured(${CMAKE_SOURCE_DIR}/data/${program}.desktop.in
    ${CMAKE_BINARY_DIR}/data/${FIFTEEN_ID}.desktop
    ${CMAKE_INSTALL_DATADIR}/applications Runtime)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/${program}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${FIFTEEN_ID}.svg COMPONENT Runtime)
  set(pngs)
  foreach(size IN LISTS FIFTEEN_ICON_SIZES)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${FIFTEEN_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT_PROGRAM} --width ${size} --height ${size} --output ${png}
              ${CMAKE_SOURCE_DIR}/data/icons/${program}.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/data/icons/${program}.svg
      COMMENT "Drawing the ${size}x${size} icon of ${program}"
      VERBATIM)
    list(APPEND pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      COMPONENT Runtime)
  endforeach()
  add_custom_target(${program}_icons ALL DEPENDS ${pngs})
  # The AppStream data names the screenshots the build makes (see below)
  # by the address they are published under, when one is given.
  set(FIFTEEN_SCREENSHOTS_XML "")
  if(FIFTEEN_SCREENSHOT_URL)
    string(REGEX REPLACE "/+$" "" base "${FIFTEEN_SCREENSHOT_URL}")
    set(FIFTEEN_SCREENSHOTS_XML "  <screenshots>
    <screenshot type=\"default\">
      <caption>${FIFTEEN_SCREENSHOT_CAPTION_${program}}</caption>
      <image type=\"source\" width=\"640\" height=\"400\">${base}/${FIFTEEN_ID}.png</image>
    </screenshot>
  </screenshots>
")
  endif()
  set(FIFTEEN_HOMEPAGE_XML "")
  if(FIFTEEN_HOMEPAGE)
    set(FIFTEEN_HOMEPAGE_XML "  <url type=\"homepage\">${FIFTEEN_HOMEPAGE}</url>\n")
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/data/${program}.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/data/${FIFTEEN_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/data/${FIFTEEN_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT Runtime)
endforeach()

# The player's notes: how to play, the keys, where the files live, and the
# licences of the fonts read at run time (the developers' README stays with
# the sources).
install(FILES ${CMAKE_SOURCE_DIR}/data/README.player.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME README.md COMPONENT Runtime)

# Each package's documentation directory holds the licence (a machine-readable
# copyright file) and the changelog, compressed as Debian ships them.
set(FIFTEEN_RELEASE_DATE "Tue, 22 Dec 2026 00:00:00 +0000")
configure_file(${CMAKE_SOURCE_DIR}/data/debian/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(fifteen_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
foreach(package_component IN ITEMS "fifteen;Runtime" "libfifteen-tools-dev;Development")
  list(GET package_component 0 package)
  list(GET package_component 1 component)
  install(FILES ${CMAKE_SOURCE_DIR}/data/debian/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
