# The toolkit's API reference (Doxygen), generated from the headers as they
# are installed (FIFTEEN_STAGED_HEADERS) and installed with them, in
# share/doc/libfifteen-tools-dev/html. It covers what a program of one's own
# calls: the toolkit (fifteen/tools/) and the entry that starts it on a
# backend (fifteen/platform/host/backend_choice.h). A declaration there
# without its documentation fails the build.
option(FIFTEEN_API_REFERENCE "Generate and install the toolkit's API reference (needs doxygen)" ON)
if(NOT FIFTEEN_API_REFERENCE)
  return()
endif()
find_program(DOXYGEN_PROGRAM doxygen)
if(NOT DOXYGEN_PROGRAM)
  message(FATAL_ERROR "doxygen not found: install doxygen (scripts/install-deps.sh does), or configure with -DFIFTEEN_API_REFERENCE=OFF")
endif()

set(FIFTEEN_API_OUTPUT ${CMAKE_BINARY_DIR}/doc/api)
set(_fifteen_api_headers)
foreach(header IN LISTS FIFTEEN_PUBLIC_HEADERS)
  if(header MATCHES "^tools/" OR header STREQUAL "platform/host/backend_choice.h")
    list(APPEND _fifteen_api_headers ${FIFTEEN_STAGED_HEADERS}/fifteen/${header})
  endif()
endforeach()
list(JOIN _fifteen_api_headers " " FIFTEEN_API_INPUT)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Doxyfile.in ${FIFTEEN_API_OUTPUT}/Doxyfile @ONLY)
add_custom_command(OUTPUT ${FIFTEEN_API_OUTPUT}/html/index.html
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${FIFTEEN_API_OUTPUT}/html
  COMMAND ${DOXYGEN_PROGRAM} ${FIFTEEN_API_OUTPUT}/Doxyfile
  DEPENDS ${_fifteen_api_headers} ${FIFTEEN_API_OUTPUT}/Doxyfile
  COMMENT "Generating the toolkit's API reference (Doxygen)"
  VERBATIM)
add_custom_target(api_reference ALL DEPENDS ${FIFTEEN_API_OUTPUT}/html/index.html)

set(_fifteen_api_dir ${CMAKE_INSTALL_DATADIR}/doc/libfifteen-tools-dev/html)
install(DIRECTORY ${FIFTEEN_API_OUTPUT}/html/ DESTINATION ${_fifteen_api_dir} COMPONENT Development)
# Installed for the system, the pages use the system's jQuery (libjs-jquery)
# instead of a copy of their own, as Debian's documentation packages do, and
# are registered with doc-base (which names them by their paths under /usr).
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  install(FILES ${CMAKE_SOURCE_DIR}/data/debian/fifteen-toolkit-api.doc-base
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base RENAME libfifteen-tools-dev.fifteen-toolkit-api
    COMPONENT Development)
  install(CODE "
    set(_jquery \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_fifteen_api_dir}/jquery.js\")
    file(REMOVE \"\${_jquery}\")
    file(CREATE_LINK ../../../javascript/jquery/jquery.js \"\${_jquery}\" SYMBOLIC)"
    COMPONENT Development)
endif()
