#!/usr/bin/env bash
# Builds the web page and prints its budgets as measured in headless Chromium
# (page weight, first frame, idle CPU, key to paint).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh >/dev/null
node bench/web_page_bench.mjs build-web/site
