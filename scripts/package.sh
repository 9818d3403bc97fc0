#!/usr/bin/env bash
# Builds the Debian package of Cantovo with CPack and checks it with lintian.
#   scripts/package.sh    builds a release into build-package/, writes cantovo_<version>_<arch>.deb
#                         there and copies it here
# BUILD_DIR=<folder> packages an existing build folder instead (only the installed programs and
# data are brought up to date). Install the package with `sudo apt install ./cantovo_*.deb`; the
# game is then in the desktop menu.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build-package}"
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCANTOVO_TESTS=OFF -DCANTOVO_BENCH=OFF >/dev/null
fi
# Debian keeps games in /usr/games.
cmake "$BUILD_DIR" -DCANTOVO_INSTALL_BINDIR=games >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" \
  --target cantovo cantovo-cli cantovo-tools cantovo_data cantovo_icons cantovo_man cantovo_changelog
rm -f "$BUILD_DIR"/cantovo_*.deb
(cd "$BUILD_DIR" && cpack -G DEB)
DEB=$(ls "$BUILD_DIR"/cantovo_*.deb)
dpkg-deb --info "$DEB"
echo "== lintian"
# Errors fail the script; warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$DEB"
cp "$DEB" .
echo "package: $(basename "$DEB")"
