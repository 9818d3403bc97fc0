#!/usr/bin/env bash
# Installs dependencies, builds, and sings a bundled demo song.
#
#   scripts/run.sh            the synthetic singer sings "Twinkle, Twinkle, Little Star" against the
#                             real capture, pitch and scoring code; the scores are printed as JSON
#   scripts/run.sh --live     you sing it: music on the speakers, your microphone scored live,
#                             the lyric line shown in the terminal (extra arguments go to cantovo-cli)
#   scripts/run.sh --game     starts the game window
#
# Only what runs is built (cantovo-cli, the synthetic singer, the fonts, theme and demo songs;
# the game itself with --game): tests and benchmarks are left to scripts/build.sh and
# scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
TARGETS="cantovo-cli gen_singer cantovo_data"
if [ "${1:-}" = "--game" ]; then TARGETS="$TARGETS cantovo"; fi
echo "Building $TARGETS ..." >&2
TARGETS="$TARGETS" scripts/build.sh -DCANTOVO_TESTS=OFF -DCANTOVO_BENCH=OFF >&2
SONG="build/Songs/Traditional - Twinkle Twinkle Little Star/Twinkle Twinkle Little Star.txt"
case "${1:-}" in
  --live)
    shift
    exec build/cantovo-cli score "$SONG" --realtime "$@"
    ;;
  --game)
    shift
    exec build/cantovo "$@"
    ;;
esac
VOICE="build/demo-voice.wav"
build/assetgen/gen_singer "$SONG" "$VOICE"
echo "Singing \"Twinkle, Twinkle, Little Star\" with the synthetic singer (Medium)..." >&2
exec build/cantovo-cli score "$SONG" --voice "$VOICE" --difficulty 1
