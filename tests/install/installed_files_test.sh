#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR under the prefix /opt/fifteen and
# compares the files it holds with scripts/installed-files.txt, so that an
# install rule lost or added shows in the suite. A change that is meant is
# recorded with scripts/check-install.sh --update-list.
# Usage: tests/install/installed_files_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/fifteen-install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Whatever the install takes that the tests did not need (the manual pages in
# a build of the tests alone) is built first; in a built tree this does nothing.
cmake --build "$build" >/dev/null
DESTDIR=$work cmake --install "$build" --prefix /opt/fifteen >/dev/null
if ! diff -u "$source/scripts/installed-files.txt" <("$source/scripts/list-installed-files.sh" "$work/opt/fifteen"); then
  echo "The install tree differs from scripts/installed-files.txt (- expected, + installed)." >&2
  echo "A meant change: scripts/check-install.sh --update-list" >&2
  exit 1
fi
outside=$(cd "$work" && find . -mindepth 1 -maxdepth 2 ! -path ./opt ! -path ./opt/fifteen)
if [[ -n $outside ]]; then
  echo "Installed outside the prefix: $outside" >&2
  exit 1
fi
