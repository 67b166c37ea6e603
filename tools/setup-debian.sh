#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing Kestrovane need; only the missing ones.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libicu-dev
  fonts-dejavu-core fonts-droid-fallback fonts-noto-core fonts-nanum fonts-symbola
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev zlib1g-dev libhowardhinnant-date-dev
  libgtest-dev libgmock-dev libbenchmark-dev unicode-data
  chrony openssl xvfb
)
# The reference serializer for the save-format tests; recommends would pull in far more than it needs.
lean_packages=(mono-runtime mono-mcs)

missing=()
lean_missing=()
for p in "${packages[@]}"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p"); done
for p in "${lean_packages[@]}"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || lean_missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] && [ ${#lean_missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
[ ${#missing[@]} -eq 0 ] || "${as_root[@]}" apt-get install -y "${missing[@]}"
[ ${#lean_missing[@]} -eq 0 ] || "${as_root[@]}" apt-get install -y --no-install-recommends "${lean_missing[@]}"
