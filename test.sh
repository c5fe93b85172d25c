#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
# Usage: ./test.sh [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
build="${TB_BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TB_CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
