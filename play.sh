#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
# Usage: ./play.sh [truckbay options, e.g. --dev or --data-dir DIR]
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target truckbay
exec build/src/app/truckbay "$@"
