#!/usr/bin/env bash
# Draws every scene of the game, and every popup each scene holds, to pictures:
#   tools/gallery.sh [SAVE] [DIR]
# SAVE  a save file (brovinta.pelgo) whose account the scenes show; empty or "-": a built-in account past the
#       tutorial. The save is copied to a scratch data folder and never written.
# DIR   where the pictures go, DIR/<scene>.png and DIR/<scene>-<popup>.png (default: $BUILD_DIR/gallery).
# The game is built in BUILD_DIR (default: build) first. Clock and random seed are fixed, so two runs give the
# same pictures. Prints one line per picture; exits non-zero if any scene failed to build or logged an error.
set -euo pipefail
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
