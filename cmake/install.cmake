# Everything `cmake --install` puts in place, and the Debian package built
# from it. Two components: Runtime (the programs, their manual pages, desktop
# entries, icons and notes; shared libraries when they are built) and
# Development (headers, static libraries, the CMake and pkg-config packages,
# the API reference).
include(GNUInstallDirs)

include(${CMAKE_CURRENT_LIST_DIR}/package_settings.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/install_programs.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screenshots.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/toolkit_package.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/api_reference.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/debian_package.cmake)
