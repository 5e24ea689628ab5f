#!/usr/bin/env bash
# Installs the Debian packages that building (and, with --tests, testing)
# needs, when they are missing. Runs apt-get update first when it installs.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libncurses-dev libsdl2-dev libpng-dev zlib1g-dev libx11-dev)
# The benchmark that measures our symbol art against libchafa's.
packages+=(libchafa-dev)
# The toolkit's API reference (doxygen); the PNG icons, drawn from the SVG
# ones (rsvg-convert).
packages+=(doxygen librsvg2-bin)
# What the game reads at run time: the window's 8x16 PC font (console-data,
# with GNU Unifont as the fallback), the graphics screen's stroked fonts.
packages+=(console-data unifont hershey-fonts-data)
# cups-client: lp, the printer the toolkit's fprint feeds by default.
packages+=(cups-client)
# The web page (./play --web): emscripten builds it, Python serves it.
if [[ "${1:-}" == "--web" || "${1:-}" == "--tests" ]]; then
  packages+=(emscripten python3)
fi
if [[ "${1:-}" == "--tests" ]]; then
  # The page under test: headless Chromium driven by puppeteer-core (npm).
  packages+=(chromium nodejs)
  # A node from elsewhere (NodeSource) brings its own npm.
  command -v npm >/dev/null || packages+=(npm)
  packages+=(libgtest-dev libgmock-dev clang libclang-rt-14-dev)
  # Checking the install and the Debian packages (scripts/check-install.sh).
  packages+=(mandoc man-db desktop-file-utils appstream libxml2-utils dpkg-dev file tmux make
             binutils lintian fakeroot)
  # The real window under test: an X server of its own, keys, screenshots.
  packages+=(xvfb xauth xdotool x11-apps x11-utils imagemagick)
  # The graphics screen in real terminals: sixel in xterm, kitty's pictures in kitty.
  packages+=(xterm kitty)
  # tmux: the terminal's mouse reports are tested through it.
  packages+=(tmux)
  # The terminal database beyond the common entries: the key table is
  # checked against curses for each.
  packages+=(ncurses-term)
fi

# puppeteer-core for the browser tests, as tests/web/package-lock.json pins it
# (it drives the system's Chromium and downloads no browser).
install_web_test_modules() {
  local dir
  dir="$(dirname "$0")/../tests/web"
  [[ "$dir/node_modules/.package-lock.json" -nt "$dir/package-lock.json" ]] && return 0
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then
  if [[ "${1:-}" == "--tests" ]]; then install_web_test_modules; fi
  exit 0
fi

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
  sudo=sudo
fi
echo "installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
if [[ "${1:-}" == "--tests" ]]; then install_web_test_modules; fi
