#!/usr/bin/env bash
# Installs dependencies, builds with address and undefined-behaviour sanitizers
# and runs every test. The output ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build-asan}"
# A fresh CI machine has an empty ccache: a miss costs more than compiling directly.
CCACHE=ON
if [ "${CI:-}" = true ]; then CCACHE=OFF; fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCANTOVO_SANITIZE=ON -DCANTOVO_CCACHE="$CCACHE" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# Leaks inside third-party drivers are suppressed by a list in the repository (ctest hands the
# same list to every test; this covers programs run by hand from this shell too). The TLS
# interception is off for the reason given in cmake/CantovoModule.cmake.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0}"
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" "$@"
