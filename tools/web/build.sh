#!/usr/bin/env bash
# Builds the game for the browser into build-web/site: installs the toolchain (setup.sh), builds
# or reuses the cached libraries (deps.sh), compiles the game with emscripten, cuts the CJK font
# to the game's characters, packages the assets and lays out the page.
# Usage: tools/web/build.sh            Env: JOBS (default 8), TT_WEB_CACHE (see deps.sh),
#   TT_WEB_SITE (where the site goes, default build-web/site), TT_WEB_SHRINK=0 (the committed
#   pictures as they are, to compare the shrunk ones with), TT_WEB_PROBE=1 (the site carries the
#   probe that the browser tests read; the page's own build is made beside it, for the test that
#   it has none)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$root/build-web
site=${TT_WEB_SITE:-$out/site}
export JOBS=${JOBS:-8}
export NODE_PATH=/usr/share/nodejs   # emcc's JS optimizer needs Debian's acorn

"$here/setup.sh"
deps=$("$here/deps.sh" | tail -1)

# Configured afresh when the libraries' recipe (and so their prefix) changed, or the game would
# keep linking the old ones.
if [ ! -f "$out/build.ninja" ] || ! grep -qxF "TT_WEB_DEPS:PATH=$deps" "$out/CMakeCache.txt"; then
  emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTT_WEB_DEPS="$deps" \
    -DTT_SANITIZE=OFF -DTT_BENCH=OFF >"$out.configure.log" 2>&1 ||
    { cat "$out.configure.log"; exit 1; }
fi
if [ "${TT_WEB_PROBE:-0}" = 1 ]; then
  cmake --build "$out" -j"$JOBS" --target twintiles twintiles-probed
  code=$out/probed
else
  cmake --build "$out" -j"$JOBS" --target twintiles
  code=$out
fi

stage=$out/stage
rm -rf "$stage" "$site"
mkdir -p "$stage/fonts" "$site/music"
if [ "${TT_WEB_SHRINK:-1}" = 0 ]; then
  cp -r "$root/assets" "$stage/assets"
else
  /usr/bin/python3 "$here/shrink_pictures.py" "$root/assets" "$stage/assets"
fi

# The font: the face the desktop finds, cut to the characters of the game's texts.
font=$(fc-match -f '%{file}:%{index}' 'Noto Sans CJK SC')
python3 "$here/collect_chars.py" "$root" >"$stage/chars.txt"
hb-subset --face-index="${font##*:}" --text-file="$stage/chars.txt" \
  --output-file="$stage/fonts/NotoSansCJK-game.otf" "${font%:*}"
/usr/bin/python3 "$here/check_font.py" "$stage/fonts/NotoSansCJK-game.otf" "$stage/chars.txt"

# Music, and the long jingles of a level's end, are fetched when first played: the packs hold
# empty stand-ins (so the game finds the clips) and the page serves the real files.
music=()
while IFS= read -r -d '' f; do music+=("${f#"$root/assets/"}"); done \
  < <(find "$root/assets" \( -name '*.ogg' -o -name '*.wav' -size +200k \) -print0 | sort -z)
for m in "${music[@]}"; do
  mkdir -p "$site/music/$(dirname "$m")"
  cp "$root/assets/$m" "$site/music/$m"
done

cp "$code/twintiles.js" "$code/twintiles.wasm" "$site/"
# The rest in packs: what the start screen needs first, then a pack per theme fetched on demand.
python3 "$here/make_packs.py" "$stage/assets" "$stage/fonts" "$site" "${music[@]}"
cp "$here/page/index.html" "$here/page/page.js" "$here/page/manifest.webmanifest" \
  "$here/page/icon-192.png" "$here/page/icon-512.png" "$here/page/icon-maskable-512.png" "$site/"
# The service worker caches this build's files under a name made from their content, so a new
# build replaces the old cache and an unchanged one keeps it.
version=$(cd "$site" && find . -type f ! -name sw.js -print0 | sort -z | xargs -0 sha256sum |
          sha256sum | cut -c1-16)
shell=$(cd "$site" && { find . -maxdepth 1 -type f ! -name sw.js -printf '"%P",'; echo '"packs/core.data","packs/UI.data"'; })
sed -e "s/@VERSION@/$version/" -e "s|@SHELL@|$shell|" "$here/page/sw.js" >"$site/sw.js"
/usr/bin/python3 "$here/compress_site.py" "$site"
echo "web build: $site"
