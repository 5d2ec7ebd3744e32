#!/usr/bin/env bash
# Builds everything with clang under AddressSanitizer and UndefinedBehaviorSanitizer into a
# build folder of its own, then runs the unit tests there. Any finding fails the run.
#
#   scripts/sanitize.sh                   # build-sanitize/, every test but the end-to-end ones
#   OSTREL_SANITIZE_DIR=/tmp/san OSTREL_JOBS=2 scripts/sanitize.sh
#
# Not run by ./test.sh: a sanitized build takes several times as long.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ostrel_install_missing clang libclang-rt-14-dev

dir="${OSTREL_SANITIZE_DIR:-build-sanitize}"
jobs="${OSTREL_JOBS:-4}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOSTREL_SANITIZE=address,undefined -DOSTREL_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$jobs"

# Qt's own allocations outlive main in ways LeakSanitizer reports though nothing is lost;
# leaks are looked for with OSTREL_DETECT_LEAKS=1.
export ASAN_OPTIONS="detect_leaks=${OSTREL_DETECT_LEAKS:-0}:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
cd "$dir"
labels=()
if ctest --print-labels | grep -qx '  e2e'; then
  labels=(-LE e2e)
fi
ctest -j "$jobs" --output-on-failure "${labels[@]}"
