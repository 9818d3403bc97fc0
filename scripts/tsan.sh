#!/usr/bin/env bash
# Builds the suites that use threads with the thread sanitizer and runs them:
# the audio engine and capture, the texture-colouring workers (graphics), the
# version check (app), the two-thread song scan (songs) and the game's start-up,
# including "-musicasync" (main).
# CI runs it after scripts/test.sh. The output ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build-tsan}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCANTOVO_TSAN=ON -DCANTOVO_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target test_audio test_graphics test_app test_main test_songs cantovo cantovo_data
export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$PWD/scripts/tsan.supp:halt_on_error=1:second_deadlock_stack=1}"
cd "$BUILD_DIR"
# The scripted screen scenarios (singing a whole song, the song selection, the options) run with
# fed voices and no recording threads; they take minutes under this sanitizer and stay in the
# address-sanitizer run.
ctest --output-on-failure -j"$(nproc)" -L '^(audio|graphics|app|main|songs)$' \
  -E '^(SingScript|SongSelectionScript|OptionsScript)' "$@"
