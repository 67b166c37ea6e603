#!/usr/bin/env bash
# Draws every scene of the game, and every popup each scene holds, to pictures:
#   tools/gallery.sh [SAVE] [DIR]
# SAVE  a save file (brovinta.pelgo) whose account the scenes show; empty or "-": a built-in account past the
#       tutorial. The save is copied to a scratch data folder and never written.
# DIR   where the pictures go, DIR/<scene>.png and DIR/<scene>-<popup>.png (default: $BUILD_DIR/gallery).
# The game is built in BUILD_DIR (default: build) first. Clock and random seed are fixed, so two runs give the
# same pictures. Prints one line per picture; exits non-zero if any scene failed to build or logged an error.
#   tools/gallery.sh --hostile [DIR]
# The same over each save the core suite's hostile-account test leaves behind (its values past anything play
# makes): DIR/account-<n>/brovinta.pelgo and its pictures in DIR/pictures-<n> (default: $BUILD_DIR/gallery-hostile).
# Run from a sanitized build, a sanitizer's report fails it like any other fault.
set -euo pipefail
if [ "${1:-}" = "--hostile" ]; then
  script=$(realpath "$0")
  out=${2:-}
  [ -n "$out" ] && out=$(realpath -m "$out")
  cd "$(dirname "$0")/.."
  build_dir=${BUILD_DIR:-build}
  out=${out:-$(realpath -m "$build_dir/gallery-hostile")}
  cmake --build "$build_dir" -j"$(nproc)" --target test_core >/dev/null
  rm -rf "$out"
  mkdir -p "$out/saves"
  if ! KESTROVANE_FUZZ_SEEDS="$out/saves" "$build_dir/tests/test_core" \
    --gtest_filter='AccountTest.AHostileSaveFileStartsAsAPlayableAccount' >"$out/test.log" 2>&1; then
    cat "$out/test.log" >&2
    exit 1
  fi
  n=0
  for seed in "$out"/saves/*.save; do
    [ -f "$seed" ] || continue
    n=$((n + 1))
    mkdir -p "$out/account-$n"
    cp "$seed" "$out/account-$n/brovinta.pelgo"
    BUILD_DIR="$build_dir" bash "$script" "$out/account-$n/brovinta.pelgo" "$out/pictures-$n"
  done
  [ "$n" -gt 0 ] || { echo "gallery: the hostile-account test left no save in $out/saves" >&2; exit 1; }
  exit 0
fi
save=${1:-}
[ "$save" = "-" ] && save=
if [ -n "$save" ]; then
  [ -f "$save" ] || { echo "gallery: no save file $save" >&2; exit 2; }
  save=$(realpath "$save")
fi
dir=${2:-}
[ -n "$dir" ] && dir=$(realpath -m "$dir")
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
dir=${dir:-$build_dir/gallery}
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build_dir" -j"$(nproc)" --target kestrovane >/dev/null
mkdir -p "$dir"
args=(--gallery "$dir")
[ -n "$save" ] && args+=(--save "$save")
"$build_dir/kestrovane" "${args[@]}"
