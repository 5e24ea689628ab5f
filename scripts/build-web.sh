#!/usr/bin/env bash
# Builds the game and the tour for the browser with Debian's emscripten into
# build-web/ (the static site: build-web/site/). FIFTEEN_JOBS sets ninja's
# parallel jobs (6 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
# emscripten's tools require Debian's JavaScript modules (node-acorn), which
# a node from elsewhere does not look for by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
command -v emcmake >/dev/null || { echo "emcmake not found: install emscripten (scripts/install-deps.sh --web)" >&2; exit 1; }
# emcmake names the configure command it runs on stderr: only errors are kept.
emcmake cmake -S web -B build-web -G Ninja 2>&1 >/dev/null | { grep -v '^configure: ' || true; } >&2
ninja -C build-web -j "${FIFTEEN_JOBS:-6}"
