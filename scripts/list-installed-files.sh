#!/usr/bin/env bash
# Lists the files and links under an install root (a prefix inside DESTDIR),
# relative to it, one a line, sorted; the CMake targets file of a build type
# is named for any build type, so that one list fits every build. The pages
# of the API reference are Doxygen's to name (some after a hash of their
# directory's path): they stand as one line, the reference's directory.
# Usage: scripts/list-installed-files.sh ROOT
set -euo pipefail
cd "$1"
find . \( -type f -o -type l \) -printf '%P\n' |
  sed -E 's/Targets-[a-z]+\.cmake$/Targets-CONFIG.cmake/; s|^(share/doc/libfifteen-tools-dev/html/).*|\1|' |
  LC_ALL=C sort -u
