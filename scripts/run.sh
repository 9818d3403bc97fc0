#!/usr/bin/env bash
# Installs dependencies, builds and runs Cantovo with the bundled demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh >/dev/null
exec build/cantovo "$@"
