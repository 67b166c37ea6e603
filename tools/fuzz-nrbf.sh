#!/usr/bin/env bash
# Fuzzes the save-file reader for a bounded time with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer. Usage: tools/fuzz-nrbf.sh [seconds]   (default 60; BUILD_DIR picks the output folder)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${FUZZ_SECONDS:-60}}
out=${BUILD_DIR:-build-fuzz}
mkdir -p "$out/nrbf-corpus"
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc tests/engine/nrbf/fuzz/read_fuzz.cpp src/engine/nrbf/*.cpp -o "$out/fuzz-nrbf"
# New inputs go to the scratch corpus; the committed seeds are only read.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$out/fuzz-nrbf" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -timeout=10 \
  -artifact_prefix="$out/" "$out/nrbf-corpus" tests/engine/nrbf/fuzz/seeds
