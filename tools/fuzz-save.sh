#!/usr/bin/env bash
# Fuzzes the game's own save mapping for a bounded time with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer: load -> save -> load again with the player record's real classes, seeded with the
# saves the core tests write. Usage: tools/fuzz-save.sh [seconds]   (default 60)
# BUILD_DIR picks the output folder; TEST_BUILD_DIR the built test suite whose saves become the seeds
# (default build-tests, as tools/run-tests.sh leaves it).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${FUZZ_SECONDS:-60}}
out=${BUILD_DIR:-build-fuzz}
tests=${TEST_BUILD_DIR:-build-tests}
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

# The game's libraries, built by clang with the fuzzer's coverage (no window, no tests).
cmake -S . -B "$out/game" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=fuzzer-no-link $sanitize" \
  -DKESTROVANE_WINDOW=OFF -DKESTROVANE_TESTS=OFF -DKESTROVANE_BENCH=OFF >/dev/null
libs=(kestrovane_game kestrovane_nrbf kestrovane_engine)
cmake --build "$out/game" -j"$(nproc)" --target "${libs[@]}" >/dev/null
archives=()
for lib in "${libs[@]}"; do archives+=("$out/game/src/lib$lib.a"); done
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer $sanitize -Isrc \
  -DKESTROVANE_DEFAULT_ASSET_DIR="\"$PWD/assets\"" tests/fuzz/save_fuzz.cpp \
  -Wl,--start-group "${archives[@]}" -Wl,--end-group $(pkg-config --libs icu-uc) -lcrypto -lz -lpthread -o "$out/fuzz-save"

# Seeds: every save the save and account tests leave behind.
seeds="$out/save-seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$out/save-corpus"
KESTROVANE_FUZZ_SEEDS="$(cd "$seeds" && pwd)" KESTROVANE_ASSETS="$PWD/assets" \
  "$tests/tests/test_core" --gtest_filter='SaveSystemTest.*:AccountTest.*:RolloverTest.*' >/dev/null 2>&1
echo "save fuzz: $(ls "$seeds" | wc -l) seeds from the tests"

# New inputs go to the scratch corpus; the seeds are only read.
KESTROVANE_ASSETS="$PWD/assets" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$out/fuzz-save" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=262144 -timeout=10 \
  -artifact_prefix="$out/save-" "$out/save-corpus" "$seeds"
