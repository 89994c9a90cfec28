#!/usr/bin/env bash
# Installs the browser toolchain from Debian (only what is missing) and the source index that the
# dependency build fetches from. Idempotent; needs root or sudo only when something is missing.
set -euo pipefail

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

# The font is cut from fonts-noto-cjk and checked with fontTools; the pictures are shrunk with
# pngquant and zopflipng, and the site's files are precompressed with brotli and gzip.
packages=(emscripten chromium libharfbuzz-bin python3 dpkg-dev ninja-build cmake tcl bc gzip
          fonts-noto-cjk python3-fonttools python3-pil pngquant zopfli brotli)
# A node from elsewhere ships its own npm, and Debian's npm would conflict with it.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# The libraries are built from Debian's own sources: give apt a deb-src twin of each deb entry.
src_list=/etc/apt/sources.list.d/twintiles-deb-src.sources
updated=0
if [ ! -f "$src_list" ] || ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  tmp=$(mktemp)
  $sudo rm -f "$src_list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ "$f" = "$src_list" ] && continue
    grep -q '^URIs:.*debian' "$f" || continue
    sed -n '/^Types:/,$p' "$f" | sed 's/^Types: deb$/Types: deb-src/' >>"$tmp"
    echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"${tmp}.list" || true
    [ -s "${tmp}.list" ] && $sudo install -m 0644 "${tmp}.list" /etc/apt/sources.list.d/twintiles-deb-src.list
  fi
  # apt reads its lists as other users too: a list only root can read (mktemp's mode) breaks every
  # source fetch by a user who is not root, and makes each run write it anew.
  [ -s "$tmp" ] && $sudo install -m 0644 "$tmp" "$src_list"
  rm -f "$tmp" "${tmp}.list"
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -q
  updated=1
fi

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  ((updated)) || $sudo apt-get -o DPkg::Lock::Timeout=600 update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi
