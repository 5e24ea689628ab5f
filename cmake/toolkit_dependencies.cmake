# What the installed libraries ask of the programs that link them: the
# imported targets (pkg-config modules, find_package results) their link
# interfaces name, found again in a user's build by the CMake package and
# named in the pkg-config files. Static libraries hand on everything they
# were linked with; shared ones only what their public interface names.
#
# fifteen_collect_dependencies(<libraries>) sets, in the caller's scope:
#   FIFTEEN_DEPENDENCY_CODE  CMake code that makes each imported target again
#   FIFTEEN_PC_MODULES       pkg-config modules, for Requires
#   FIFTEEN_PC_LIBS          further linker arguments, for Libs

function(_fifteen_link_items target out)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  set(items)
  if(interface)
    list(APPEND items ${interface})
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    get_target_property(linked ${target} LINK_LIBRARIES)
    if(linked)
      list(APPEND items ${linked})
    endif()
  endif()
  set(kept)
  foreach(item IN LISTS items)
    if(item MATCHES "^\\$<BUILD_INTERFACE:")
      continue()  # this tree's own business
    endif()
    if(item MATCHES "^\\$<(LINK_ONLY|INSTALL_INTERFACE):(.*)>$")
      set(item "${CMAKE_MATCH_2}")
    endif()
    if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(item "${CMAKE_MATCH_1}")
    endif()
    if(NOT item MATCHES "\\$<" AND NOT item STREQUAL "")
      list(APPEND kept "${item}")
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

function(fifteen_collect_dependencies)
  set(own ${ARGN})
  set(code)
  set(modules)
  set(libs)
  set(seen)
  foreach(library IN LISTS own)
    _fifteen_link_items(${library} items)
    foreach(item IN LISTS items)
      if(item IN_LIST own OR item IN_LIST seen)
        continue()
      endif()
      list(APPEND seen "${item}")
      if(item MATCHES "^PkgConfig::(.+)$")
        set(prefix ${CMAKE_MATCH_1})
        set(module ${${prefix}_MODULE_NAME})
        if(NOT module)
          message(FATAL_ERROR "${library} links ${item}, whose pkg-config module is unknown")
        endif()
        list(APPEND modules ${module})
        string(APPEND code
          "if(NOT TARGET ${item})\n"
          "  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})\n"
          "endif()\n"
          "if(NOT TARGET ${item})\n"
          "  set(fifteen_tools_FOUND FALSE)\n"
          "  set(fifteen_tools_NOT_FOUND_MESSAGE \"fifteen_tools needs the pkg-config module ${module} (its development package)\")\n"
          "  return()\n"
          "endif()\n")
      elseif(TARGET ${item})
        # A find_package result such as ZLIB::ZLIB: found by its package
        # name, and by that name in lower case as a pkg-config module.
        string(REGEX REPLACE "::.*$" "" package "${item}")
        string(TOLOWER ${package} module)
        list(APPEND modules ${module})
        string(APPEND code
          "find_dependency(${package})\n")
      elseif(item MATCHES "^-")
        list(APPEND libs "${item}")
      else()
        list(APPEND libs "-l${item}")
      endif()
    endforeach()
  endforeach()
  if(modules)
    list(REMOVE_DUPLICATES modules)
    set(code "include(CMakeFindDependencyMacro)\nfind_dependency(PkgConfig)\n${code}")
  endif()
  set(FIFTEEN_DEPENDENCY_CODE "${code}" PARENT_SCOPE)
  set(FIFTEEN_PC_MODULES ${modules} PARENT_SCOPE)
  set(FIFTEEN_PC_LIBS ${libs} PARENT_SCOPE)
endfunction()
