#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ostrel_install_missing
ostrel_build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${OSTREL_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)" "$@"
