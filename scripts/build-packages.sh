#!/usr/bin/env bash
# Builds the Debian packages (fifteen, fifteen-dbgsym, libfifteen-tools-dev)
# as the distribution builds its own: a tree of its own configured for the
# prefix /usr with the build flags dpkg-buildflags gives (every hardening
# feature on, bindnow included) and the system's shared C++ run-time (which
# the distribution updates), then cpack. Settings of the packages
# (FIFTEEN_MAINTAINER, FIFTEEN_HOMEPAGE, FIFTEEN_APP_ID, ...) pass through as
# -D options.
# Usage: scripts/build-packages.sh [-DSETTING=VALUE...] [BUILD_DIR [OUT_DIR]]
#        (default build-deb/, and BUILD_DIR/packages)
set -euo pipefail
cd "$(dirname "$0")/.."

settings=()
while [[ "${1:-}" == -D* ]]; do
  settings+=("$1")
  shift
done
build=$(realpath -m "${1:-build-deb}")
out=$(realpath -m "${2:-$build/packages}")
jobs=${FIFTEEN_JOBS:-$(nproc)}

# CMake reads no CPPFLAGS: the preprocessor's flags (_FORTIFY_SOURCE) go with
# the compiler's.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B "$build" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=None \
  -DFIFTEEN_TESTS=OFF -DFIFTEEN_BENCH=OFF -DBUILD_SHARED_LIBS=OFF -DFIFTEEN_STATIC_CXX_RUNTIME=OFF \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS $CPPFLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" \
  "${settings[@]}" >/dev/null
ninja -C "$build" -j "$jobs" >/dev/null
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
# repack DEB: unpacks DEB into $pkg, runs the commands that follow on it, and
# packs it again (files owned by root, whoever builds).
repack() {
  local deb=$1
  shift
  pkg=$tree/$(basename "$deb")
  dpkg-deb -R "$deb" "$pkg"
  "$@"
  dpkg-deb --root-owner-group --build "$pkg" "$deb" >/dev/null
}

write_md5sums() {
  (cd "$pkg" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$pkg/DEBIAN/md5sums"
}

# The development package holds nothing that differs between architectures
# outside /usr/lib/<triplet>/, so that those of several architectures install
# side by side; CPack writes no Multi-Arch field, so it is added here.
add_multi_arch() { sed -i '/^Architecture:/a Multi-Arch: same' "$pkg/DEBIAN/control"; }
repack "$(ls "$out"/libfifteen-tools-dev_*.deb)" add_multi_arch

# CPack's debug-symbols package lists its files by their staging paths in
# md5sums and marks them executable; and like a debug package of Debian's
# own, its documentation is the game's (a link to it: it depends on that
# very version).
mend_dbgsym() {
  find "$pkg/usr/lib/debug" -type f -name '*.debug' -exec chmod 0644 {} +
  mkdir -p "$pkg/usr/share/doc"
  ln -s fifteen "$pkg/usr/share/doc/fifteen-dbgsym"
  write_md5sums
}
repack "$(ls "$out"/fifteen-dbgsym_*.ddeb)" mend_dbgsym

# The programs without the compilers' notes either (CPack strips only their
# debug information).
strip_notes() {
  strip --remove-section=.comment "$pkg"/usr/games/*
  write_md5sums
}
repack "$(ls "$out"/fifteen_*.deb)" strip_notes
ls "$out"/*.deb "$out"/*.ddeb
