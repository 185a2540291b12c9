#!/usr/bin/env bash
# Installs what is missing, builds Velmora+ and starts it (arguments go to the program).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target velmora
exec build/src/velmora "$@"
