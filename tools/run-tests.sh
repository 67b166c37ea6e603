#!/usr/bin/env bash
# Builds the game and runs the whole test suite. BUILD_DIR and extra CMake options may be given.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-tests}
cmake -S . -B "$build_dir" -DKESTROVANE_WERROR=ON "$@"
cmake --build "$build_dir" -j"$(nproc)"
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" --timeout 600
