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

  # Desktop entry, naming the installed launcher and program.
  fifteen_install_configured(${CMAKE_SOURCE_DIR}/data/${program}.desktop.in
    ${CMAKE_BINARY_DIR}/data/${program}.desktop
    ${CMAKE_INSTALL_DATADIR}/applications Runtime)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/${program}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT Runtime)
endforeach()

# AppStream metadata, so that software centres list the game.
install(FILES ${CMAKE_SOURCE_DIR}/data/fifteen.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT Runtime)

# The README carries the notes on the program and the licences of the data it
# reads (the Hershey fonts' acknowledgement among them).
install(FILES ${CMAKE_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Runtime)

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
