#!/usr/bin/env bash
# Installs every Debian package Cantovo needs to build, run and test.
# Idempotent: quick when everything is present already.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev git
  libsdl2-dev libepoxy-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev libswscale-dev
  libpng-dev libjpeg62-turbo-dev libcurl4-openssl-dev nlohmann-json3-dev
  libicu-dev libfreetype-dev fonts-dejavu-core qt6-base-dev
  libgtest-dev libgmock-dev libbenchmark-dev libaubio-dev libfftw3-dev
  libvorbis-dev libmp3lame-dev xvfb ccache
  dpkg-dev desktop-file-utils appstream lintian
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
