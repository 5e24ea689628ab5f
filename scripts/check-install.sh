#!/usr/bin/env bash
# Checks what `cmake --install` and `cpack` make of a built tree, as a user
# and a packager would meet it:
#   - the install tree (DESTDIR and a prefix) holds exactly the expected files
#     (scripts/installed-files.txt), and the desktop entries name the
#     installed programs under the prefix, not the staging directory;
#   - manual pages pass mandoc's lint, desktop entries desktop-file-validate,
#     the AppStream data appstreamcli;
#   - the desktop launcher starts a program in its data directory;
#   - each installed header compiles on its own, and none brings curses' or
#     SDL's names into a program;
#   - the example in examples/ builds against the installed package (CMake and
#     pkg-config, static and shared libraries), its test passes on the
#     headless backend, and it runs in a pseudo-terminal (tmux);
#   - the Debian packages build, hold the expected files and fields, and
#     (as root) install, run (the example built against the development
#     package) and remove cleanly, one package check on the machine at a time.
# Usage: scripts/check-install.sh [BUILD_DIR]   (default build/, configured)
#        scripts/check-install.sh --update-list [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD

update_list=0
if [[ "${1:-}" == "--update-list" ]]; then
  update_list=1
  shift
fi
build=$(realpath "${1:-build}")
expected_list=$source/scripts/installed-files.txt
jobs=$(nproc)

work=$(mktemp -d "${TMPDIR:-/tmp}/fifteen-install.XXXXXX")
sock=$work/tmux.sock
package_installed=0
cleanup() {
  tmux -S "$sock" kill-server 2>/dev/null || true
  if [[ $package_installed == 1 ]]; then dpkg_retry -r libfifteen-tools-dev fifteen >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok: $*"; }
fail() { failed=$((failed + 1)); echo "FAILED: $*" >&2; }
# check DESCRIPTION COMMAND...: the command's success is the check's.
check() {
  local what=$1
  shift
  local out
  if out=$("$@" 2>&1); then pass "$what"; else fail "$what"; printf '%s\n' "$out" | tail -20 >&2; fi
}

# Installed files relative to a root, one a line (shared with the suite's install test).
list_files() { "$source/scripts/list-installed-files.sh" "$1"; }

# --- the install tree ---------------------------------------------------------
cmake --build "$build" -j "$jobs" >/dev/null  # up to date (manual pages included)
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /opt/fifteen >/dev/null
if [[ $update_list == 1 ]]; then
  list_files "$stage/opt/fifteen" >"$expected_list"
  echo "wrote $expected_list"
  exit 0
fi
check "install tree (DESTDIR, prefix /opt/fifteen) holds exactly scripts/installed-files.txt (update it with --update-list when a change is meant)" \
  diff -u "$expected_list" <(list_files "$stage/opt/fifteen")
check "nothing installed outside the prefix" \
  test "$(ls -A "$stage")" = opt -a "$(ls -A "$stage/opt")" = fifteen

desktop_names_installed() {  # ROOT PREFIX: Exec and TryExec name files under PREFIX that exist under ROOT
  local root=$1 prefix=$2 entry path
  for entry in "$root$prefix"/share/applications/*.desktop; do
    for path in $(sed -nE 's/^(Exec|TryExec)=//p' "$entry" | tr ' ' '\n' | grep '^/'); do
      [[ $path == "$prefix"/* && -x $root$path ]] || { echo "$entry names $path"; return 1; }
    done
  done
}
check "desktop entries start the installed launcher and program (under the prefix, not DESTDIR)" \
  desktop_names_installed "$stage" /opt/fifteen

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# --- manual pages, desktop entries, AppStream ------------------------------------
for page in "$prefix"/share/man/man6/*.6.gz; do
  check "manual page $(basename "$page" .gz) passes mandoc -T lint" mandoc -T lint -W warning "$page"
  check "manual page $(basename "$page" .gz) renders" bash -c "man -l '$page' | grep -c EXIT >/dev/null"
done
check "desktop entries pass desktop-file-validate" desktop-file-validate "$prefix"/share/applications/*.desktop
check "icons are well-formed SVG" xmllint --noout "$prefix"/share/icons/hicolor/scalable/apps/*.svg
check "AppStream metadata passes appstreamcli" appstreamcli validate --no-net "$prefix"/share/metainfo/*.xml

launcher=$prefix/libexec/fifteen/start-in-data-dir
launcher_cases() {
  local home=$work/home out
  mkdir -p "$home"
  out=$(env -i HOME="$home" XDG_DATA_HOME="$work/data" "$launcher" fifteen /bin/pwd)
  [[ $out == "$work/data/fifteen" && -d $work/data/fifteen ]] || { echo "XDG_DATA_HOME: $out"; return 1; }
  [[ $(stat -c %a "$work/data/fifteen") == 700 ]] || { echo "not private"; return 1; }
  out=$(env -i HOME="$home" XDG_DATA_HOME=relative "$launcher" fifteen /bin/pwd)
  [[ $out == "$home/.local/share/fifteen" ]] || { echo "relative XDG_DATA_HOME: $out"; return 1; }
  out=$(env -i HOME="$home" "$launcher" fifteen-tour /bin/pwd)
  [[ $out == "$home/.local/share/fifteen-tour" ]] || { echo "unset XDG_DATA_HOME: $out"; return 1; }
  out=$(env -i HOME="$home" "$launcher" fifteen /bin/sh -c 'echo "$0 $1"' one two)
  [[ $out == "one two" ]] || { echo "arguments: $out"; return 1; }
  if env -i "$launcher" fifteen /bin/pwd; then echo "ran without HOME"; return 1; fi
  if env -i HOME="$home" "$launcher" ../x /bin/pwd; then echo "took ../x"; return 1; fi
  if env -i HOME="$home" "$launcher" fifteen; then echo "ran without a program"; return 1; fi
  return 0
}
check "desktop launcher starts in \$XDG_DATA_HOME/NAME (made, private), falls back to ~/.local/share, refuses bad names" launcher_cases

# Each desktop entry's command itself, on an X server of its own: the
# program opens its window, in $XDG_DATA_HOME/NAME, and SIGTERM ends it with
# 143.
desktop_entry_starts() {  # NAME
  local name=$1 command pid window="" cwd code=0 deadline
  command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$name.desktop")
  # shellcheck disable=SC2086  # the entry's command, split as a launcher splits it
  env XDG_DATA_HOME="$work/desktop-data" SDL_AUDIODRIVER=dummy $command </dev/null >/dev/null 2>&1 &
  pid=$!
  deadline=$((SECONDS + 10))
  until window=$(xdotool search --pid "$pid" 2>/dev/null | head -1) && [[ -n $window ]]; do
    ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null || { echo "no window within 10 s"; kill "$pid" 2>/dev/null; return 1; }
    sleep 0.05
  done
  cwd=$(readlink "/proc/$pid/cwd")
  kill -TERM "$pid"
  wait "$pid" || code=$?
  [[ $cwd == "$work/desktop-data/$name" ]] || { echo "started in $cwd"; return 1; }
  [[ $code == 143 ]] || { echo "SIGTERM ended it with $code"; return 1; }
}
for entry in "$prefix"/share/applications/*.desktop; do
  name=$(basename "$entry" .desktop)
  check "the desktop entry of $name opens its window in \$XDG_DATA_HOME/$name" \
    env prefix="$prefix" work="$work" xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
      bash -c "$(declare -f desktop_entry_starts); desktop_entry_starts '$name'"
done

# --- public headers -------------------------------------------------------------
include=$prefix/include/fifteen
header_alone() {  # compiles one installed header as the only include of a file
  printf '#include "%s"\n' "$2" | c++ -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I"$1" -x c++ -
}
export -f header_alone
headers=$(cd "$include" && find . -name '*.h' -printf '%P\n' | LC_ALL=C sort)
check "each of $(wc -l <<<"$headers") installed headers compiles on its own" \
  xargs -P "$jobs" -I{} bash -c 'header_alone "$0" {} || { echo "{}"; exit 255; }' "$include" <<<"$headers"
all_headers=$(sed 's/.*/#include "&"/' <<<"$headers")
no_backend_names() {
  local deps names
  deps=$(c++ -std=c++20 -M -I"$include" -x c++ - <<<"$all_headers")
  if grep -Eiq 'curses|/SDL2?/|term\.h' <<<"$deps"; then echo "includes: $deps"; return 1; fi
  names=$(c++ -std=c++20 -E -P -I"$include" -x c++ - <<<"$all_headers" |
          grep -Eow '(SDL_[A-Za-z_]+|WINDOW|SCREEN|chtype|initscr|endwin|wgetch|mvaddch|KEY_[A-Z0-9]+|COLOR_PAIR|A_[A-Z]+)' | sort -u || true)
  if [[ -n $names ]]; then echo "names: $names"; return 1; fi
}
check "installed headers include nothing of curses or SDL and declare none of their names" no_backend_names

# --- the example against the installed package ---------------------------------
# tmux_wait NAME TEXT: waits (10 s at most) until the pane shows TEXT, and
# keeps the screen in $screen.
tmux_wait() {
  local deadline=$((SECONDS + 10))
  until screen=$(tmux -S "$sock" capture-pane -t "$1" -p) && grep -qF -- "$2" <<<"$screen"; do
    ((SECONDS < deadline)) || { echo "no \"$2\" within 10 s:"; echo "$screen"; return 1; }
    sleep 0.05
  done
}
# tmux_run NAME PROGRAM [VARIABLE=VALUE]: runs the example in an 80x25
# pseudo-terminal: types its password at the prompt, dismisses the message
# box with q, and checks the screens and the exit.
tmux_run() {
  local name=$1 program=$2 variable=${3:-FIFTEEN_EXAMPLE=1} screen
  tmux -S "$sock" new-session -d -s "$name" -x 80 -y 25 \
    "env HELLO_PASSWORD='open sesame' '$variable' '$program'; echo \"exit \$?\"; tmux -S '$sock' wait-for -S '$name-done'; exec sleep 60"
  tmux_wait "$name" 'Enter Password:' || return 1
  tmux -S "$sock" send-keys -t "$name" -l 'open sesame'
  tmux -S "$sock" send-keys -t "$name" Enter
  tmux_wait "$name" 'Press Any Key' || return 1
  grep -q '^Hello *Help' <<<"$screen" && grep -q 'Enter Password:\*\{11\}' <<<"$screen" &&
    grep -q 'Password accepted' <<<"$screen" ||
    { echo "$screen"; return 1; }
  tmux -S "$sock" send-keys -t "$name" q
  timeout 10 tmux -S "$sock" wait-for "$name-done" || { echo "did not end"; return 1; }
  screen=$(tmux -S "$sock" capture-pane -t "$name" -p)
  tmux -S "$sock" kill-session -t "$name"
  grep -q "dismissed with 'q'" <<<"$screen" && grep -q '^exit 0$' <<<"$screen" || { echo "$screen"; return 1; }
}

# example_builds TAG PREFIX: builds a copy of examples/ (away from the source
# tree) with CMake and with pkg-config, runs both tests and both programs.
example_builds() {
  local tag=$1 pfx=$2 dir
  # Built with pkg-config, a program finds shared libraries outside the
  # system's directories only through the loader's path (CMake gives its
  # programs a run path).
  local loader_path=LD_LIBRARY_PATH=$pfx/lib
  dir=$work/example-cmake-$tag
  cp -r "$source/examples" "$dir"
  check "example ($tag) builds with CMake against the installed package" \
    bash -c "cmake -S '$dir' -B '$dir/build' -G Ninja -DCMAKE_PREFIX_PATH='$pfx' && ninja -C '$dir/build'"
  check "example ($tag, CMake) passes its test on the headless backend" "$dir/build/hello_test"
  check "example ($tag, CMake) runs in a pseudo-terminal" tmux_run "cmake-$tag" "$dir/build/hello"
  dir=$work/example-pkgconfig-$tag
  cp -r "$source/examples" "$dir"
  check "example ($tag) builds with pkg-config against the installed package" \
    make -C "$dir" -j2 PKG_CONFIG_PATH="$pfx/lib/pkgconfig"
  check "example ($tag, pkg-config) passes its test on the headless backend" env "$loader_path" "$dir/hello_test"
  check "example ($tag, pkg-config) runs in a pseudo-terminal" tmux_run "pkgconfig-$tag" "$dir/hello" "$loader_path"
}
example_builds static "$prefix"

# The same with shared libraries (a build of its own beside the tests' one).
shared_build=$source/build-shared
cmake -S "$source" -B "$shared_build" -G Ninja -DBUILD_SHARED_LIBS=ON \
  -DFIFTEEN_TESTS=OFF -DFIFTEEN_BENCH=OFF >/dev/null
ninja -C "$shared_build" -j "$jobs" >/dev/null
shared_prefix=$work/prefix-shared
cmake --install "$shared_build" --prefix "$shared_prefix" >/dev/null
shared_libraries() {
  local lib
  for lib in platform audio sdl terminal scripted toolkit; do
    [[ $(objdump -p "$shared_prefix/lib/libfifteen-$lib.so" | awk '/SONAME/ {print $2}') == "libfifteen-$lib.so.1" ]] ||
      { echo "libfifteen-$lib.so has no SONAME libfifteen-$lib.so.1"; return 1; }
  done
  if ls "$shared_prefix"/lib/*.a >/dev/null 2>&1; then echo "static libraries installed too"; return 1; fi
  # The installed game finds them beside it, wherever the prefix is.
  local loaded
  loaded=$(ldd "$shared_prefix/bin/fifteen")
  grep -q "$shared_prefix/bin/../lib/libfifteen-terminal.so.1" <<<"$loaded" || { echo "$loaded"; return 1; }
}
check "shared build installs versioned shared libraries the installed game finds" shared_libraries
example_builds shared "$shared_prefix"

# --- the installed game runs -----------------------------------------------------
game_runs() {  # PROGRAM: with no terminal it says so and ends with 1
  local out code=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" </dev/null 2>&1) || code=$?
  [[ $code == 1 && $out == fifteen:* ]] || { echo "exit $code: $out"; return 1; }
}
version_runs() {  # PROGRAM: --version prints the name and the project's version
  local out
  out=$("$1" --version) || return 1
  [[ $out == "$(basename "$1") $(sed -nE 's/^project\(fifteen VERSION ([0-9.]+).*/\1/p' "$source/CMakeLists.txt")" ]] ||
    { echo "--version: $out"; return 1; }
}
check "installed game starts: --version, and with no terminal and no display a message and 1" \
  bash -c "$(declare -f version_runs game_runs); source='$source'; version_runs '$prefix/bin/fifteen' && game_runs '$prefix/bin/fifteen'"
options_documented() {  # every option --help names stands in the manual page
  local program=$1 page=$2 options rendered option
  options=$("$program" --help | grep -oE -- '(^|[ [|])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u)
  rendered=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
  for option in $options; do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$rendered" || { echo "$option is not in $(basename "$page")"; return 1; }
  done
  [[ -n $options ]]
}
services_documented() {  # every service --list names stands in the manual page
  local program=$1 page=$2 names rendered name
  names=$("$program" --list | awk '{print $1}')
  rendered=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
  for name in $names; do
    grep -qE -- "(^|[^A-Za-z0-9_-])$name([^A-Za-z0-9_-]|\$)" <<<"$rendered" ||
      { echo "$name is not in $(basename "$page")"; return 1; }
  done
  [[ -n $names ]]
}
for program in "$prefix"/bin/*; do
  page=$prefix/share/man/man6/$(basename "$program").6.gz
  check "every option of $(basename "$program") --help is in its manual page" \
    options_documented "$program" "$page"
  if grep -q -- '--list' <<<"$("$program" --help)"; then
    check "every service of $(basename "$program") --list is in its manual page" \
      services_documented "$program" "$page"
  fi
done

# --- Debian packages ----------------------------------------------------------------
debs=$work/debs
check "cpack -G DEB builds the packages" \
  bash -c "cd '$build' && cpack -G DEB -B '$debs' >/dev/null"
game_deb=$(ls "$debs"/fifteen_*.deb 2>/dev/null | head -1)
dev_deb=$(ls "$debs"/libfifteen-tools-dev_*.deb 2>/dev/null | head -1)
deb_fields() {
  local fields
  fields=$(dpkg-deb -f "$game_deb" Package Version Maintainer Section Depends)
  echo "$fields"
  grep -q '^Package: fifteen$' <<<"$fields" &&
  grep -q '^Version: 1\.' <<<"$fields" &&
  grep -q '^Maintainer: .*<.*@.*>' <<<"$fields" &&
  grep -q '^Section: games$' <<<"$fields" &&
  grep -q 'libc6' <<<"$fields" &&            # computed by dpkg-shlibdeps
  grep -q 'libncursesw6\|libtinfo6' <<<"$fields" &&
  grep -q 'console-data' <<<"$fields" &&
  grep -q 'hershey-fonts-data' <<<"$fields"
}
check "game package: name, version, maintainer, section, computed and font dependencies" deb_fields
deb_contents() {  # the two packages together hold the install tree under /usr
  local listed
  listed=$( (dpkg-deb -c "$game_deb"; dpkg-deb -c "$dev_deb") | awk '$1 !~ /^d/ {print $6}' |
            sed -E 's|^\./usr/||; s/Targets-[a-z]+\.cmake$/Targets-CONFIG.cmake/' | LC_ALL=C sort)
  diff -u "$expected_list" <(echo "$listed") || return 1
  # The game's package holds no development files, and the development
  # package no programs.
  if grep -Eq '/usr/(include|lib/cmake|lib/pkgconfig)/|\.a$' <<<"$(dpkg-deb -c "$game_deb")"; then
    echo "development files in the game's package"; return 1
  fi
  if grep -Eq '/usr/(bin|share/man|share/applications)/' <<<"$(dpkg-deb -c "$dev_deb")"; then
    echo "programs in the development package"; return 1
  fi
}
check "packages hold exactly the install tree" deb_contents
deb_paths() {  # files written at install time name /usr, not the staging directory
  dpkg-deb -x "$game_deb" "$work/deb-game"
  dpkg-deb -x "$dev_deb" "$work/deb-dev"
  grep -q '^Exec=/usr/libexec/fifteen/start-in-data-dir fifteen /usr/bin/fifteen --window$' \
    "$work/deb-game/usr/share/applications/fifteen.desktop" &&
  grep -q '^prefix=/usr$' "$work/deb-dev/usr/lib/pkgconfig/fifteen-tools.pc" &&
  ! grep -rq "$build\|_CPack_Packages" "$work/deb-game/usr/share" "$work/deb-dev/usr/lib/pkgconfig"
}
check "packaged desktop entries and pkg-config files name /usr" deb_paths
echo "contents of $(basename "$game_deb"):"
dpkg-deb -c "$game_deb" | awk '{print "  " $6}'

# dpkg, waiting while another installer holds its lock.
dpkg_retry() {
  local tries=0 out
  until out=$(dpkg "$@" 2>&1); do
    if grep -q 'lock' <<<"$out" && ((tries++ < 120)); then sleep 1; continue; fi
    printf '%s\n' "$out"
    return 1
  done
  printf '%s\n' "$out"
}
if [[ $(id -u) -ne 0 ]]; then
  fail "installing the package needs root (CI runs as root): run this script as root"
else
  # One package test on this machine at a time (other checkouts may run
  # theirs): the lock is held until this script ends.
  exec 9>/var/lock/fifteen-package-check.lock
  flock 9
  package_installed=1  # from here on, the cleanup removes the package
  installed_runs() {
    dpkg_retry -i "$game_deb" >/dev/null || return 1
    version_runs /usr/bin/fifteen && game_runs /usr/bin/fifteen || return 1
    [[ -f /usr/share/man/man6/fifteen.6.gz && -f /usr/share/applications/fifteen.desktop ]]
  }
  check "dpkg -i installs the game package and the installed fifteen --version runs" installed_runs
  dev_package_builds() {  # the example against the toolkit in /usr, found without a hint
    dpkg_retry -i "$dev_deb" >/dev/null || return 1
    local dir=$work/example-system
    cp -r "$source/examples" "$dir"
    cmake -S "$dir" -B "$dir/build" -G Ninja >/dev/null && ninja -C "$dir/build" >/dev/null &&
      "$dir/build/hello_test" && make -C "$dir" hello_test >/dev/null && "$dir/hello_test" || return 1
    dpkg_retry -r libfifteen-tools-dev >/dev/null || return 1
    [[ ! -e /usr/include/fifteen && ! -e /usr/lib/cmake/fifteen_tools ]]
  }
  check "development package installs, the example builds against it (CMake, pkg-config) and passes, and it removes cleanly" dev_package_builds
  removed() {
    [[ $(dpkg-query -W -f='${Status}' fifteen 2>/dev/null) == "install ok installed" ]] || { echo "not installed"; return 1; }
    dpkg_retry -r fifteen >/dev/null || return 1
    [[ ! -e /usr/bin/fifteen && ! -e /usr/share/man/man6/fifteen.6.gz && ! -d /usr/libexec/fifteen ]] &&
      [[ $(dpkg-query -W -f='${Status}' fifteen 2>/dev/null || true) != "install ok installed" ]]
  }
  check "dpkg -r removes it and everything it installed" removed
fi

echo "install: $passed passed, $failed failed"
((failed == 0))
