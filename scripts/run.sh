#!/usr/bin/env bash
# Installs what is missing, builds, and starts Korvela on the current desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target korvela
exec ./build/src/app/korvela "$@"
