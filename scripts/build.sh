#!/usr/bin/env bash
# Builds Cantovo into build/ (a runnable installation) with its tests and benchmarks.
# Extra arguments go to cmake's configure step (e.g. -DCANTOVO_TESTS=OFF); TARGETS="a b" builds
# only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DCANTOVO_TESTS=ON -DCANTOVO_BENCH=ON "$@"
if [ -n "${TARGETS:-}" ]; then
  # shellcheck disable=SC2086 # a list of target names
  cmake --build "$BUILD_DIR" -j"$(nproc)" --target $TARGETS
else
  cmake --build "$BUILD_DIR" -j"$(nproc)"
fi
