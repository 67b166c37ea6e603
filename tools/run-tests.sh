#!/usr/bin/env bash
# Builds the game and runs the whole test suite. BUILD_DIR, JOBS (default: every core) and extra CMake options
# may be given.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-tests}
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$build_dir" -DKESTROVANE_WERROR=ON "$@"
cmake --build "$build_dir" -j"$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" --timeout 600
