#!/usr/bin/env bash
# Builds the suites whose code uses threads with the thread sanitizer and runs them: the audio
# engine, capture and calibration (audio), the texture-colouring workers (graphics), the version
# check (app), the two-thread song scan and the covers (songs), the video decoder (video), and two
# starts of the real game: with the audio engine on its own thread ("-musicasync") and with the
# version check answering in the menu.
# CI runs it after scripts/test.sh. The output ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build-tsan}"
# A fresh CI machine has an empty ccache: a miss costs more than compiling directly.
CCACHE=ON
if [ "${CI:-}" = true ]; then CCACHE=OFF; fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCANTOVO_TSAN=ON -DCANTOVO_BENCH=OFF -DCANTOVO_CCACHE="$CCACHE" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" \
  --target test_audio test_graphics test_app test_songs test_video test_main cantovo cantovo_data
export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$PWD/scripts/tsan.supp:halt_on_error=1:second_deadlock_stack=1}"
cd "$BUILD_DIR"
# Every other game start (the scripted screens, singing whole songs) runs with fed voices and no
# recording threads; under this sanitizer each takes minutes, and they stay in the
# address-sanitizer run. ctest selects by label or by name, not both at once: two runs, and the
# script fails when either does.
# (ctest's names of parameterised cases end in a comment with the parameter.)
GAME_STARTS='^(Switches/GameStart\.RunsUntilItsWindowIsClosed/AudioOnItsOwnThread|Versions/MenuVersionNotice\.ShowsOnlyANewerVersion/Newer)( |$)'
status=0
ctest --output-on-failure -j"$(nproc)" -L '^(audio|graphics|app|songs|video)$' "$@" || status=$?
ctest --output-on-failure --no-tests=error -j"$(nproc)" -L "^main$" -R "$GAME_STARTS" "$@" || status=$?
exit "$status"
