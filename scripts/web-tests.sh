#!/usr/bin/env bash
# Builds the web page and runs its tests in headless Chromium (the system's,
# driven through the DevTools protocol), beside the native headless runs
# they compare with.
# Usage: scripts/web-tests.sh [NATIVE_BUILD_DIR]   (default build/, configured with tests)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build}
scripts/build-web.sh
ninja -C "$native" web_reference_runs >/dev/null
FIFTEEN_WEB_SITE=build-web/site FIFTEEN_REFERENCE_RUNS="$native/tests/web_reference_runs" \
  node --test tests/web/page_test.mjs
