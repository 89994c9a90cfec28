#!/usr/bin/env bash
# Installs what the build needs on Debian (only what is missing) and builds one configuration.
# Usage: tools/setup.sh <build-dir> [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build directory}; shift

packages=(build-essential cmake pkg-config
          libsdl2-dev libx11-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
          libsqlite3-dev nlohmann-json3-dev libfontconfig-dev fonts-noto-cjk
          libgtest-dev libgmock-dev libbenchmark-dev
          python3-pil python3-numpy)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$root/$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
# The load limit keeps several builds on one machine from swamping it.
cmake --build "$root/$build" -j"$(nproc)" -- -l"$(nproc)"
