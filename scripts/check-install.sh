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
#   - the Debian packages build as the distribution builds them, lintian
#     finds no error or warning in them, they hold the expected files and
#     fields, and they install, run (the example built against the
#     development package) and remove cleanly with dpkg in a root of the
#     check's own, as root or as any other user.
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
cleanup() {
  tmux -S "$sock" kill-server 2>/dev/null || true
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
# program opens its window (of the class the entry names), in
# $XDG_DATA_HOME/NAME, and SIGTERM ends it with 143.
desktop_entry_starts() {  # ENTRY NAME: the desktop file, the program's name
  local entry=$1 name=$2 command pid window="" cwd code=0 deadline
  command=$(sed -n 's/^Exec=//p' "$entry")
  # shellcheck disable=SC2086  # the entry's command, split as a launcher splits it
  env XDG_DATA_HOME="$work/desktop-data" SDL_AUDIODRIVER=dummy $command </dev/null >/dev/null 2>&1 &
  pid=$!
  deadline=$((SECONDS + 10))
  until window=$(xdotool search --pid "$pid" 2>/dev/null | head -1) && [[ -n $window ]]; do
    ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null || { echo "no window within 10 s"; kill "$pid" 2>/dev/null; return 1; }
    sleep 0.05
  done
  cwd=$(readlink "/proc/$pid/cwd")
  # The desktop knows the window for the entry's by its class.
  local class
  class=$(xprop -id "$window" WM_CLASS | sed -E 's/.*= "[^"]*", "([^"]*)"$/\1/')
  [[ $class == "$(sed -n 's/^StartupWMClass=//p' "$entry")" ]] || { echo "window class $class is not the entry's StartupWMClass"; kill "$pid"; return 1; }
  kill -TERM "$pid"
  wait "$pid" || code=$?
  [[ $cwd == "$work/desktop-data/$name" ]] || { echo "started in $cwd"; return 1; }
  [[ $code == 143 ]] || { echo "SIGTERM ended it with $code"; return 1; }
}
for entry in "$prefix"/share/applications/*.desktop; do
  name=$(sed -nE 's|^Exec=[^ ]+ ([^ ]+) .*|\1|p' "$entry")  # the launcher's NAME: the program's
  check "the desktop entry of $name opens its window in \$XDG_DATA_HOME/$name" \
    env prefix="$prefix" work="$work" xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
      bash -c "$(declare -f desktop_entry_starts); desktop_entry_starts '$entry' '$name'"
done

# One reverse-DNS id a program: its desktop entry, its icons (SVG and PNG
# in every size) and its AppStream data, which names the entry and the icon.
ids_everywhere() {
  local entry id program size png metainfo ids=0
  for entry in "$prefix"/share/applications/*.desktop; do
    id=$(basename "$entry" .desktop)
    program=$(sed -nE 's|^TryExec=.*/||p' "$entry")
    [[ $id =~ ^[a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*)+$ && $id != org.example.* ]] || { echo "$entry: not a reverse-DNS id"; return 1; }
    [[ $(sed -n 's/^Icon=//p' "$entry") == "$id" ]] || { echo "$entry: Icon is not $id"; return 1; }
    [[ -f $prefix/share/icons/hicolor/scalable/apps/$id.svg ]] || { echo "no $id.svg"; return 1; }
    for size in 16 24 32 48 64 128 256; do
      png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
      [[ $(file -b "$png") == "PNG image data, $size x $size,"* ]] || { echo "$png: $(file -b "$png")"; return 1; }
    done
    metainfo=$prefix/share/metainfo/$id.metainfo.xml
    [[ $(xmllint --xpath 'string(/component/id)' "$metainfo") == "$id" &&
       $(xmllint --xpath 'string(/component/launchable)' "$metainfo") == "$id.desktop" &&
       $(xmllint --xpath 'string(/component/icon)' "$metainfo") == "$id" &&
       $(xmllint --xpath 'string(/component/provides/binary)' "$metainfo") == "$program" &&
       $(xmllint --xpath 'string(/component/project_license)' "$metainfo") == MIT ]] ||
      { echo "$metainfo does not name $id, its entry, its icon, $program and its licence"; return 1; }
    ids=$((ids + 1))
  done
  [[ $ids == 2 ]] || { echo "$ids desktop entries"; return 1; }
}
check "each program has one reverse-DNS id: desktop entry, SVG and PNG icons, AppStream data" ids_everywhere
screenshots_made() {  # by the programs themselves during the build, one a program, named after its id
  local entry id shot n=0
  for entry in "$prefix"/share/applications/*.desktop; do
    id=$(basename "$entry" .desktop)
    shot=$build/screenshots/$id.png
    [[ $(file -b "$shot") == "PNG image data, 640 x 400,"* ]] || { echo "$shot: $(file -b "$shot" 2>&1)"; return 1; }
    n=$((n + 1))
  done
  ((n == 2))
}
check "the build made a screenshot of each program (640x400 PNG, named after its id)" screenshots_made

# --- public headers -------------------------------------------------------------
# All under include/fifteen/: a program includes <fifteen/tools/tools.h> with
# only the include directory on its path.
include=$prefix/include
header_alone() {  # compiles one installed header as the only include of a file
  printf '#include <%s>\n' "$2" | c++ -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I"$1" -x c++ -
}
export -f header_alone
headers=$(cd "$include" && find fifteen -name '*.h' | LC_ALL=C sort)
check "each of $(wc -l <<<"$headers") installed headers compiles on its own" \
  xargs -P "$jobs" -I{} bash -c 'header_alone "$0" {} || { echo "{}"; exit 255; }' "$include" <<<"$headers"
check "installed headers stand under include/fifteen/ alone and include one another by fifteen/ paths" \
  bash -c "[[ \$(ls -A '$include') == fifteen ]] && ! grep -rhE '^[[:space:]]*#[[:space:]]*include[[:space:]]*\"' '$include/fifteen' | grep -vE '#[[:space:]]*include[[:space:]]*\"fifteen/'"
check "the mouse-state line (test) is declared by an installed header" \
  bash -c "printf '#include <fifteen/tools/mouse_state_line.h>\nint (*f)(int, int, int) = &test;\n' | c++ -std=c++20 -fsyntax-only -I'$include' -x c++ -"
all_headers=$(sed 's/.*/#include <&>/' <<<"$headers")
no_backend_names() {
  local deps names
  deps=$(c++ -std=c++20 -M -I"$include" -x c++ - <<<"$all_headers")
  if grep -Eiq 'curses|/SDL2?/|term\.h' <<<"$deps"; then echo "includes: $deps"; return 1; fi
  names=$(c++ -std=c++20 -E -P -I"$include" -x c++ - <<<"$all_headers" |
          grep -Eow '(SDL_[A-Za-z_]+|WINDOW|SCREEN|chtype|initscr|endwin|wgetch|mvaddch|KEY_[A-Z0-9]+|COLOR_PAIR|A_[A-Z]+)' | sort -u || true)
  if [[ -n $names ]]; then echo "names: $names"; return 1; fi
}
check "installed headers include nothing of curses or SDL and declare none of their names" no_backend_names

# --- the API reference -------------------------------------------------------------
api_reference() {  # installed, with a page for each header a program includes, every declaration documented
  local html=$prefix/share/doc/libfifteen-tools-dev/html page out
  for page in index tools_8h menus_8h mouse__state__line_8h file__utils_8h password_8h effects_8h backend__choice_8h; do
    [[ -f $html/$page.html ]] || { echo "no $page.html"; return 1; }
  done
  grep -q 'GetMenuChoice' "$html/menus_8h.html" || { echo "GetMenuChoice is not in the reference"; return 1; }
  # Doxygen again, on the headers as installed: a warning (an undocumented
  # declaration among them) fails it.
  sed -E "s|$build/include|$include|g; s|^OUTPUT_DIRECTORY .*|OUTPUT_DIRECTORY = $work/api|" \
    "$build/doc/api/Doxyfile" >"$work/Doxyfile"
  out=$(doxygen "$work/Doxyfile" 2>&1) || { echo "$out"; return 1; }
  [[ -z $out ]] || { echo "$out"; return 1; }
}
check "API reference installed, generated again from the installed headers with no warning (nothing undocumented)" api_reference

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
# pseudo-terminal: opens its first menu and chooses the password prompt by
# their highlighted letters, types its password, dismisses the message box
# with q, leaves with Esc twice, and checks the screens and the exit.
tmux_run() {
  local name=$1 program=$2 variable=${3:-FIFTEEN_EXAMPLE=1} screen
  tmux -S "$sock" new-session -d -s "$name" -x 80 -y 25 \
    "env HELLO_PASSWORD='open sesame' '$variable' '$program'; echo \"exit \$?\"; tmux -S '$sock' wait-for -S '$name-done'; exec sleep 60"
  tmux_wait "$name" 'Hello' || return 1
  tmux -S "$sock" send-keys -t "$name" h
  tmux_wait "$name" 'Try the password' || return 1
  tmux -S "$sock" send-keys -t "$name" t
  tmux_wait "$name" 'Enter Password:' || return 1
  tmux -S "$sock" send-keys -t "$name" -l 'open sesame'
  tmux -S "$sock" send-keys -t "$name" Enter
  tmux_wait "$name" 'Press Any Key' || return 1
  grep -q '^Hello *Help' <<<"$screen" && grep -q 'Enter Password:\*\{11\}' <<<"$screen" &&
    grep -q 'Password accepted' <<<"$screen" ||
    { echo "$screen"; return 1; }
  tmux -S "$sock" send-keys -t "$name" q
  tmux_wait "$name" 'Mouse state' || return 1  # the menu again
  tmux -S "$sock" send-keys -t "$name" Escape
  sleep 0.2  # a lone Esc counts once no more of a sequence follows
  tmux -S "$sock" send-keys -t "$name" Escape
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
# Every name after the first two arguments stands in the manual page PAGE as a
# word of its own: not inside a longer word of the characters WORD (a
# bracket expression's inside), so --window does not count for --win.
names_in_manual() {  # PAGE WORD NAME...
  local page=$1 word=$2 rendered name
  shift 2
  rendered=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
  for name; do
    grep -qE -- "(^|[^$word])$name([^$word]|\$)" <<<"$rendered" || { echo "$name is not in $(basename "$page")"; return 1; }
  done
  (($# > 0))
}
options_documented() {  # PROGRAM PAGE: every option --help names stands in the manual page
  names_in_manual "$2" 'a-z-' $("$1" --help | grep -oE -- '(^|[ [|])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u)
}
services_documented() {  # PROGRAM PAGE: every service --list names stands in the manual page
  names_in_manual "$2" 'A-Za-z0-9_-' $("$1" --list | awk '{print $1}')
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

# Every setting the programs read from the environment (FIFTEEN_...) is
# named in both manual pages.
settings_documented() {
  local settings setting page rendered
  settings=$(grep -rhoE 'getenv\("FIFTEEN_[A-Z_]+"\)|"FIFTEEN_[A-Z_]+"' "$source"/platform "$source"/tools "$source"/apps "$source"/game \
               --include='*.cpp' --include='*.h' | grep -oE 'FIFTEEN_[A-Z_]+' | sort -u)
  [[ -n $settings ]] || { echo "no settings found in the sources"; return 1; }
  for page in "$prefix"/share/man/man6/*.6.gz; do
    rendered=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
    for setting in $settings; do
      grep -qw -- "$setting" <<<"$rendered" || { echo "$setting is not in $(basename "$page")"; return 1; }
    done
  done
}
check "every FIFTEEN_ setting the programs read is in both manual pages" settings_documented

# --- Debian packages ----------------------------------------------------------------
# Built as the distribution builds them (scripts/build-packages.sh: prefix
# /usr, dpkg-buildflags), in a tree of the check's own (build-package-check/,
# so that the settings it gives stay out of build-deb/), signed by a
# maintainer of the check's own: the packager's address is the
# distributor's to give.
debs=$work/debs
screenshot_url=https://fifteen.home.arpa/screenshots  # where the check's packages say their screenshots are
check "scripts/build-packages.sh builds the packages" \
  "$source/scripts/build-packages.sh" -DFIFTEEN_MAINTAINER="fifteen package check <check@fifteen.home.arpa>" \
    -DFIFTEEN_SCREENSHOT_URL="$screenshot_url" "$source/build-package-check" "$debs"
game_deb=$(ls "$debs"/fifteen_*.deb 2>/dev/null | head -1)
dev_deb=$(ls "$debs"/libfifteen-tools-dev_*.deb 2>/dev/null | head -1)
dbgsym_deb=$(ls "$debs"/fifteen-dbgsym_*.ddeb 2>/dev/null | head -1)
lintian_clean() {  # no error and no warning, pedantic and experimental tags shown
  local out
  out=$(lintian -EI --pedantic "$game_deb" "$dev_deb" "$dbgsym_deb" 2>&1 | grep -v 'running with root privileges') || true
  printf '%s\n' "$out"
  ! grep -Eq '^[EW]: ' <<<"$out" && [[ -n $game_deb && -n $dev_deb && -n $dbgsym_deb ]]
}
check "lintian -EI --pedantic finds no error and no warning in any package" lintian_clean
deb_fields() {
  local fields dev
  fields=$(dpkg-deb -f "$game_deb" Package Version Maintainer Section Depends Recommends Suggests Description)
  dev=$(dpkg-deb -f "$dev_deb" Package Section Depends Recommends Multi-Arch)
  echo "$fields"; echo "$dev"
  grep -q '^Package: fifteen$' <<<"$fields" &&
  grep -q '^Version: 1\.' <<<"$fields" &&
  grep -q '^Maintainer: fifteen package check <check@fifteen.home.arpa>$' <<<"$fields" &&
  grep -q '^Section: games$' <<<"$fields" &&
  grep -q 'libc6' <<<"$fields" &&            # computed by dpkg-shlibdeps
  grep -q 'libncursesw6\|libtinfo6' <<<"$fields" &&
  grep -q '^Depends:.*console-data' <<<"$fields" &&
  grep -q '^Depends:.*hershey-fonts-data' <<<"$fields" &&
  grep -q '^Suggests: unifont$' <<<"$fields" &&
  grep -q '^Recommends: libsdl2-2.0-0$' <<<"$fields" &&  # opened at run time, for the window and sound
  ! grep -q '^Depends:.*libsdl2' <<<"$fields" &&
  grep -q '^Recommends: libsdl2-2.0-0$' <<<"$dev" &&
  ! grep -q '^Depends:.*libsdl2' <<<"$dev" &&
  ! grep -qi '^Description: fifteen' <<<"$fields" &&
  grep -q '^Section: libdevel$' <<<"$dev" &&
  grep -q '^Multi-Arch: same$' <<<"$dev" &&
  grep -q '^Depends:.*console-data' <<<"$dev" &&
  grep -q '^Depends:.*hershey-fonts-data' <<<"$dev" &&
  for library in libpng16-16 zlib1g; do  # opened at run time, when first needed
    grep -q "^Depends:.*$library" <<<"$fields" && grep -q "^Depends:.*$library" <<<"$dev" || return 1
  done &&
  [[ $(dpkg-deb -f "$dbgsym_deb" Depends) == "fifteen (= $(dpkg-deb -f "$game_deb" Version))" ]]
}
check "packages: names, version, maintainer, sections, computed and font dependencies, SDL recommended, Multi-Arch" deb_fields
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for deb in game dev dbgsym; do
  package=${deb}_deb
  [[ -n ${!package} ]] && dpkg-deb -x "${!package}" "$work/deb-$deb"
done
deb_contents() {  # the two packages together hold the install tree under /usr
  local listed
  # Under /usr the programs are games, the libraries go in the
  # architecture's directory, and the API reference is registered with
  # doc-base; the rest is laid out as under any prefix.
  listed=$( (dpkg-deb -c "$game_deb"; dpkg-deb -c "$dev_deb") | awk '$1 !~ /^d/ {print $6}' |
            sed -E "s|^\./usr/||; s|^games/|bin/|; s|^lib/$triplet/|lib/|; s/Targets-[a-z]+\.cmake\$/Targets-CONFIG.cmake/" |
            sed -E 's|^(share/doc/libfifteen-tools-dev/html/).*|\1|' | grep -v '^share/doc-base/' | LC_ALL=C sort -u)
  diff -u "$expected_list" <(echo "$listed") || return 1
  # The game's package holds no development files, and the development
  # package no programs.
  if grep -Eq '/usr/(include|lib/.*/cmake|lib/.*/pkgconfig)/|\.a$' <<<"$(dpkg-deb -c "$game_deb")"; then
    echo "development files in the game's package"; return 1
  fi
  if grep -Eq '/usr/(bin|games|share/man|share/applications)/' <<<"$(dpkg-deb -c "$dev_deb")"; then
    echo "programs in the development package"; return 1
  fi
}
check "packages hold exactly the install tree (programs in /usr/games, libraries in /usr/lib/$triplet)" deb_contents
deb_stripped() {  # stripped programs; their debug information in fifteen-dbgsym, by build id
  local program id
  for program in "$work"/deb-game/usr/games/*; do
    [[ $(file "$program") == *", stripped"* ]] || { echo "$program is not stripped"; return 1; }
    id=$(readelf -n "$program" | awk '/Build ID/ {print $3}')
    [[ -f $work/deb-dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug ]] || { echo "no debug file for $program"; return 1; }
    [[ $(readelf -S "$work/deb-dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug") == *.debug_info* ]] ||
      { echo "no debug information for $program"; return 1; }
    # Built with the distribution's hardening: bind now, read-only
    # relocations, fortified calls (read whole: grep -q would cut readelf's
    # pipe short).
    local dynamic segments symbols
    dynamic=$(readelf -d "$program") segments=$(readelf -lW "$program") symbols=$(readelf --dyn-syms -W "$program")
    grep -q 'BIND_NOW' <<<"$dynamic" || { echo "$program: no bindnow"; return 1; }
    grep -q 'GNU_RELRO' <<<"$segments" || { echo "$program: no relro"; return 1; }
    grep -q '_chk@' <<<"$symbols" || { echo "$program: no fortified call"; return 1; }
  done
  for archive in "$work/deb-dev/usr/lib/$triplet"/*.a; do
    if [[ $(readelf -S "$archive") == *.debug_* ]]; then echo "$archive keeps debug sections"; return 1; fi
  done
}
check "packaged programs are stripped and hardened, debug information in fifteen-dbgsym, static libraries stripped" deb_stripped
deb_reference() {  # the reference in the development package, on the system's jQuery
  local html=$work/deb-dev/usr/share/doc/libfifteen-tools-dev/html
  [[ -f $html/index.html && -f $html/menus_8h.html ]] || { echo "no reference"; return 1; }
  [[ -L $html/jquery.js && $(readlink "$html/jquery.js") == ../../../javascript/jquery/jquery.js ]] ||
    { echo "jquery.js: $(ls -l "$html/jquery.js")"; return 1; }
  [[ $(dpkg-deb -f "$dev_deb" Depends) == *libjs-jquery* ]] || { echo "no dependency on libjs-jquery"; return 1; }
  grep -q '^Index: /usr/share/doc/libfifteen-tools-dev/html/index.html$' \
    "$work/deb-dev/usr/share/doc-base/libfifteen-tools-dev.fifteen-toolkit-api" || { echo "not registered with doc-base"; return 1; }
}
check "development package holds the API reference, its jQuery the system's (libjs-jquery), registered with doc-base" deb_reference
deb_screenshots() {  # given where they are published, the AppStream data names the screenshots
  local metainfo id
  for metainfo in "$work"/deb-game/usr/share/metainfo/*.metainfo.xml; do
    id=$(basename "$metainfo" .metainfo.xml)
    [[ $(xmllint --xpath 'string(/component/screenshots/screenshot/image)' "$metainfo") == "$screenshot_url/$id.png" ]] ||
      { echo "$metainfo names no screenshot $screenshot_url/$id.png"; return 1; }
    appstreamcli validate --no-net "$metainfo" || return 1
  done
}
check "packaged AppStream data names each program's screenshot and passes appstreamcli" deb_screenshots
deb_paths() {  # files written at install time name /usr, not the staging directory
  grep -q '^Exec=/usr/libexec/fifteen/start-in-data-dir fifteen /usr/games/fifteen --window$' \
    "$work"/deb-game/usr/share/applications/*fifteen.desktop &&
  grep -q '^prefix=/usr$' "$work/deb-dev/usr/lib/$triplet/pkgconfig/fifteen-tools.pc" &&
  ! grep -rq "$source/build-package-check\|_CPack_Packages" "$work/deb-game/usr/share" "$work/deb-dev/usr/lib/$triplet/pkgconfig"
}
check "packaged desktop entries and pkg-config files name /usr" deb_paths
echo "contents of $(basename "$game_deb"):"
dpkg-deb -c "$game_deb" | awk '{print "  " $6}'

# Installed and removed with dpkg in a root of the check's own (its own
# package database), so that the same checks run whoever runs them: as root
# or, through fakeroot, as any user. The dependencies are the system's own
# and not in that database.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(fakeroot)
private_dpkg() {
  "${as_root[@]}" dpkg --root="$root" --force-not-root --force-depends --log=/dev/null "$@"
}
installed_runs() {
  private_dpkg -i "$game_deb" "$dbgsym_deb" >/dev/null || return 1
  version_runs "$root/usr/games/fifteen" && game_runs "$root/usr/games/fifteen" || return 1
  [[ -f $root/usr/share/man/man6/fifteen.6.gz && -f $root/usr/share/doc/fifteen/copyright ]] || { echo "files missing"; return 1; }
  [[ $(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' fifteen) == "install ok installed" ]]
}
check "dpkg -i installs the game and its debug symbols (a private root), and the installed fifteen runs" installed_runs
dev_package_builds() {  # the example against the unpacked development package, CMake and pkg-config
  private_dpkg -i "$dev_deb" >/dev/null || return 1
  local dir=$work/example-package
  cp -r "$source/examples" "$dir"
  cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null &&
    ninja -C "$dir/build" >/dev/null && "$dir/build/hello_test" >/dev/null || return 1
  make -C "$dir" hello_test PKG_CONFIG_PATH="$root/usr/lib/$triplet/pkgconfig" \
    PKG_CONFIG="pkg-config --define-variable=prefix=$root/usr" >/dev/null && "$dir/hello_test" >/dev/null || return 1
  private_dpkg -r libfifteen-tools-dev >/dev/null || return 1
  [[ ! -e $root/usr/include/fifteen && ! -e $root/usr/lib/$triplet/cmake/fifteen_tools && ! -e $root/usr/share/doc/libfifteen-tools-dev ]] ||
    { echo "left behind after dpkg -r"; return 1; }
}
check "development package installs, the example builds against it (CMake, pkg-config) and passes, and it removes cleanly" dev_package_builds
removed() {
  private_dpkg -r fifteen-dbgsym fifteen >/dev/null || return 1
  [[ ! -e $root/usr/games/fifteen && ! -e $root/usr/share/man/man6/fifteen.6.gz && ! -d $root/usr/libexec/fifteen &&
     ! -e $root/usr/lib/debug/.build-id && ! -e $root/usr/share/doc/fifteen ]] || { echo "left behind after dpkg -r"; return 1; }
  [[ $(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' fifteen 2>/dev/null || true) != "install ok installed" ]]
}
check "dpkg -r removes them and everything they installed" removed

echo "install: $passed passed, $failed failed"
((failed == 0))
