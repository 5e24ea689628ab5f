# The emulated PC and the toolkit as a package other programs build on:
# libraries, public headers under include/fifteen/ (a program includes
# <fifteen/tools/tools.h>, so that only the include directory itself goes on
# its include path), a CMake package (find_package(fifteen_tools CONFIG)) and
# pkg-config files.
#
# What a program gets:
#   fifteen::tools     everything a program needs: the toolkit, the emulated
#                      PC, and the terminal backend that shows it
#   fifteen::toolkit, fifteen::platform, fifteen::terminal
#                      the parts of it, one library each
#   fifteen::scripted  the headless backend (scripted keys, an emulated
#                      clock), for a program's tests

# Library name, exported name: every library of the emulated PC and the
# toolkit that exists in this build.
set(_fifteen_libraries
  pc_platform       platform
  pc_audio          audio
  pc_sdl            sdl
  pc_png            png
  backend_terminal  terminal
  backend_window    window
  backend_scripted  scripted
  pc_backend_choice options
  tools             toolkit)
set(FIFTEEN_INSTALLED_LIBRARIES)
while(_fifteen_libraries)
  list(POP_FRONT _fifteen_libraries target exported)
  if(NOT TARGET ${target})
    continue()
  endif()
  list(APPEND FIFTEEN_INSTALLED_LIBRARIES ${target})
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${exported}
    OUTPUT_NAME fifteen-${exported}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  if(BUILD_SHARED_LIBS)
    # Each finds the others beside it, wherever the prefix is.
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
  target_include_directories(${target} INTERFACE
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endwhile()

# One name to link for a program on the toolkit: with the emulated PC's
# options (--terminal, --window, --help, --version) where this build has
# them, else the terminal alone.
add_library(fifteen_tools INTERFACE)
set_target_properties(fifteen_tools PROPERTIES EXPORT_NAME tools)
if(TARGET pc_backend_choice)
  target_link_libraries(fifteen_tools INTERFACE tools pc_backend_choice)
else()
  target_link_libraries(fifteen_tools INTERFACE tools backend_terminal)
endif()
add_library(fifteen::tools ALIAS fifteen_tools)

install(TARGETS ${FIFTEEN_INSTALLED_LIBRARIES} fifteen_tools
  EXPORT fifteen_tools_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
    NAMELINK_COMPONENT Development)

# Public headers: tools/tools.h, which declares every toolkit operation; the
# emulated PC's headers, but of the backends only the header that makes one
# (the rest is their own business, and would bring curses' and SDL's names
# along); and every header these include.
file(GLOB_RECURSE FIFTEEN_PUBLIC_HEADERS RELATIVE ${CMAKE_SOURCE_DIR}
  CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.h)
list(FILTER FIFTEEN_PUBLIC_HEADERS EXCLUDE
  REGEX "^platform/(terminal|window|scripted|audio|sdl|web)/")
# The mark of the functions a key runs through is for the sources alone.
list(FILTER FIFTEEN_PUBLIC_HEADERS EXCLUDE REGEX "^platform/hot_path\\.h$")
file(GLOB _fifteen_backend_headers RELATIVE ${CMAKE_SOURCE_DIR}
  CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*/*_backend.h)
# The web backend lives only in the WebAssembly build (web/).
list(FILTER _fifteen_backend_headers EXCLUDE REGEX "^platform/web/")
# The mouse-state line stands in a header of its own (its name, test, would
# clash with a test suite's namespace), installed beside tools.h.
list(APPEND FIFTEEN_PUBLIC_HEADERS tools/tools.h tools/mouse_state_line.h ${_fifteen_backend_headers})
set(_fifteen_unscanned ${FIFTEEN_PUBLIC_HEADERS})
while(_fifteen_unscanned)
  list(POP_FRONT _fifteen_unscanned header)
  file(STRINGS ${CMAKE_SOURCE_DIR}/${header} _fifteen_includes
       REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS _fifteen_includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
    if(EXISTS ${CMAKE_SOURCE_DIR}/${included} AND NOT included IN_LIST FIFTEEN_PUBLIC_HEADERS)
      list(APPEND FIFTEEN_PUBLIC_HEADERS ${included})
      list(APPEND _fifteen_unscanned ${included})
    endif()
  endforeach()
endwhile()
list(SORT FIFTEEN_PUBLIC_HEADERS)
# A header that comes to include another one changes the list.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FIFTEEN_PUBLIC_HEADERS})
# The sources include one another as "platform/..." and "tools/..." from the
# top of the tree; installed, they stand under fifteen/ and include one
# another as "fifteen/platform/..." and "fifteen/tools/...". The installed
# copies are written into the build tree with their includes so spelled (a
# file rewritten only when its text changes).
set(FIFTEEN_STAGED_HEADERS ${CMAKE_BINARY_DIR}/include)
foreach(header IN LISTS FIFTEEN_PUBLIC_HEADERS)
  file(READ ${CMAKE_SOURCE_DIR}/${header} text)
  string(REGEX REPLACE "(#[ \t]*include[ \t]*\")(platform|tools)/" "\\1fifteen/\\2/" text "${text}")
  set(staged ${FIFTEEN_STAGED_HEADERS}/fifteen/${header})
  set(old "")
  if(EXISTS ${staged})
    file(READ ${staged} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${staged} "${text}")
  endif()
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${staged}
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/fifteen/${dir} COMPONENT Development)
endforeach()

# The CMake package, which finds again what the libraries link.
include(${CMAKE_CURRENT_LIST_DIR}/toolkit_dependencies.cmake)
set(FIFTEEN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/fifteen_tools)
install(EXPORT fifteen_tools_targets
  NAMESPACE fifteen::
  FILE fifteen_toolsTargets.cmake
  DESTINATION ${FIFTEEN_CMAKE_DIR} COMPONENT Development)
fifteen_collect_dependencies(${FIFTEEN_INSTALLED_LIBRARIES})
set(FIFTEEN_ALL_PC_MODULES ${FIFTEEN_PC_MODULES})
include(CMakePackageConfigHelpers)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/fifteen_toolsConfig.cmake.in
  ${CMAKE_BINARY_DIR}/cmake/fifteen_toolsConfig.cmake
  INSTALL_DESTINATION ${FIFTEEN_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/fifteen_toolsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/cmake/fifteen_toolsConfig.cmake
              ${CMAKE_BINARY_DIR}/cmake/fifteen_toolsConfigVersion.cmake
  DESTINATION ${FIFTEEN_CMAKE_DIR} COMPONENT Development)

# pkg-config: fifteen-tools for a program, fifteen-tools-scripted for its
# tests, each with the modules its libraries link.
function(fifteen_install_pc name)
  fifteen_collect_dependencies(${ARGN})
  set(FIFTEEN_PC_REQUIRES "")
  if(FIFTEEN_PC_MODULES)
    string(REPLACE ";" ", " FIFTEEN_PC_REQUIRES "Requires: ${FIFTEEN_PC_MODULES}")
  endif()
  set(FIFTEEN_PC_LIBS_LINE "")
  foreach(library IN LISTS ARGN)
    get_target_property(output ${library} OUTPUT_NAME)
    string(APPEND FIFTEEN_PC_LIBS_LINE " -l${output}")
  endforeach()
  list(JOIN FIFTEEN_PC_LIBS " " extra)
  string(APPEND FIFTEEN_PC_LIBS_LINE " ${extra}")
  string(STRIP "${FIFTEEN_PC_LIBS_LINE}" FIFTEEN_PC_LIBS_LINE)
  fifteen_install_configured(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.pc.in
    ${CMAKE_BINARY_DIR}/pkgconfig/${name}.pc
    ${CMAKE_INSTALL_LIBDIR}/pkgconfig Development)
endfunction()
# Each list in link order: a library before those it uses.
set(FIFTEEN_PC_PROGRAM tools pc_backend_choice backend_window backend_terminal
                       backend_scripted pc_png pc_audio pc_sdl pc_platform)
set(FIFTEEN_PC_SCRIPTED tools backend_scripted pc_platform)
foreach(list FIFTEEN_PC_PROGRAM FIFTEEN_PC_SCRIPTED)
  set(present)
  foreach(library IN LISTS ${list})
    if(TARGET ${library})
      list(APPEND present ${library})
    endif()
  endforeach()
  set(${list} ${present})
endforeach()
fifteen_install_pc(fifteen-tools ${FIFTEEN_PC_PROGRAM})
fifteen_install_pc(fifteen-tools-scripted ${FIFTEEN_PC_SCRIPTED})
