#!/usr/bin/env bash
# Installs the Debian packages that building (and, with --tests, testing)
# needs, when they are missing. Runs apt-get update first when it installs.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libncurses-dev libsdl2-dev libpng-dev zlib1g-dev libx11-dev libsixel-dev)
# What the game reads at run time: the window's 8x16 PC font (console-data,
# with GNU Unifont as the fallback), the graphics screen's stroked fonts.
packages+=(console-data unifont hershey-fonts-data)
# cups-client: lp, the printer the toolkit's fprint feeds by default.
packages+=(cups-client)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(libgtest-dev libgmock-dev clang libclang-rt-14-dev)
  # Checking the install and the Debian packages (scripts/check-install.sh).
  packages+=(mandoc man-db desktop-file-utils appstream libxml2-utils dpkg-dev file tmux make
             binutils lintian fakeroot)
  # The real window under test: an X server of its own, keys, screenshots.
  packages+=(xvfb xauth xdotool x11-apps imagemagick)
  # tmux: the terminal's mouse reports are tested through it.
  packages+=(tmux)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
  sudo=sudo
fi
echo "installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
