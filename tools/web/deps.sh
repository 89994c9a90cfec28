#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages: SDL2, SDL2_ttf
# (FreeType + HarfBuzz), SDL2_image (libpng + zlib), SDL2_mixer (Ogg + Vorbis), SQLite, and the
# nlohmann/json headers. The result is cached outside the repo under a key made from this
# script's content, so a second run takes no time and a changed recipe builds afresh.
# Usage: tools/web/deps.sh        prints the installed prefix on its last line
# Env:   TT_WEB_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/twintiles-web), JOBS (default 8)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${TT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/twintiles-web}
key=$(sha256sum "$here/deps.sh" | cut -c1-16)
PREFIX=$cache/deps-$key
JOBS=${JOBS:-8}
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

W=$cache/work-$key
SRC=$cache/debsrc
BLD=$W/build
LOG=$W/logs
rm -rf "$W" "$PREFIX"
mkdir -p "$SRC" "$BLD" "$PREFIX/lib" "$PREFIX/include" "$LOG"

# emcc's JS optimizer needs acorn, which Debian installs where a node from elsewhere does not look.
export NODE_PATH=/usr/share/nodejs
# No pthreads: they would need cross-origin isolation headers from every server.
# A phone downloads and compiles this code before the first frame: built for size, as bitcode
# that the game's link optimises with its own code. zlib and libpng inflate every picture on the
# main thread while the start screen loads, so they keep -O2 (FAST below). Bulk memory: a size
# build's memset and memcpy go byte by byte, a tenth of a second of a slow phone's way in spent
# clearing and copying pictures, where memory.fill and memory.copy take no time.
export CFLAGS="-Oz -flto -mbulk-memory" CXXFLAGS="-Oz -flto -mbulk-memory"
FAST="-O2 -mbulk-memory"

# emscripten's toolchain file only searches CMAKE_FIND_ROOT_PATH: make the prefix a root.
CM=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG -DCMAKE_INSTALL_PREFIX="$PREFIX"
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF)

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%6.1fs", b - a }'; }

step() { # step NAME : runs step_NAME with its output in a log, prints its wall time
  local name=$1 s rc
  s=$(now)
  # A subshell outside any if/&& so that set -e really stops the step at its first failure.
  set +e; ( set -e; "step_$name" ) >"$LOG/$name.log" 2>&1; rc=$?; set -e
  if [ $rc -eq 0 ]; then
    echo "deps: $name $(since "$s")" >&2
  else
    echo "deps: $name FAILED after $(since "$s"); last lines of $LOG/$name.log:" >&2
    tail -20 "$LOG/$name.log" >&2
    return 1
  fi
}

chain() { # chain NAME... : steps in order, in the background; the caller waits
  ( for n in "$@"; do step "$n"; done ) &
}

cmake_build() { # cmake_build NAME SRCDIR [cmake args...]
  local name=$1 src=$2; shift 2
  emcmake cmake -S "$src" -B "$BLD/$name" "${CM[@]}" "$@"
  cmake --build "$BLD/$name" -j"$JOBS"
  cmake --install "$BLD/$name"
}

# Debian's archive keeps the point-release versions of these two in its source index.
PINNED=(libpng1.6=1.6.39-2+deb12u5 zlib=1:1.2.13.dfsg-1)
SOURCES=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype harfbuzz libogg libvorbis sqlite3)

step_fetch() {
  cd "$SRC"
  local need=()
  for p in "${SOURCES[@]}" "${PINNED[@]}"; do
    [ -f "$SRC/.got-${p//[:=]/_}" ] || need+=("$p")
  done
  if ((${#need[@]})); then
    apt-get source --download-only "${need[@]}"
    for p in "${need[@]}"; do touch "$SRC/.got-${p//[:=]/_}"; done
  fi
  for d in *.dsc; do
    local name=${d%.dsc} dir
    dir=${name%-*}; dir=${dir/_/-}  # libsdl2_2.26.5+dfsg-1 -> libsdl2-2.26.5+dfsg
    [ -d "$dir" ] || dpkg-source --no-check -x "$d" >/dev/null
  done
}

src() { ls -d "$SRC"/$1 | head -1; }

step_sdl2() {
  # The page has no joysticks, haptics, sensors or battery for the game, which draws and plays
  # only through the browser's own video and audio drivers.
  cmake_build sdl2 "$(src 'libsdl2-2.*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF
}

step_zlib() {
  # Debian's dfsg tarball drops win32/, which zlib's CMakeLists needs: compile its files directly.
  local s o="$BLD/zlib"
  s=$(src 'zlib-*')
  mkdir -p "$o"
  [ -f "$s/zconf.h" ] || cp "$s/zconf.h.included" "$s/zconf.h"
  local pids=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
           inftrees trees uncompr zutil; do
    emcc $FAST -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$s/$f.c" -o "$o/$f.o" & pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p"; done
  emar rcs "$PREFIX/lib/libz.a" "$o"/*.o
  cp "$s/zlib.h" "$s/zconf.h" "$PREFIX/include/"
}

step_png() {
  CFLAGS=$FAST cmake_build png "$(src 'libpng1.6-*')" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$PREFIX" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$PREFIX/include" -DM_LIBRARY=""
}

# CMake's check_type_size() cannot read its answer from emscripten's output (.js + .wasm), so the
# sizes come out empty: give them as cache entries (wasm32 is ILP32 with a 64-bit long long).
TYPE_SIZES=()
for v in INT16_SIZE:2 UINT16_SIZE:2 U_INT16_SIZE:2 INT32_SIZE:4 UINT32_SIZE:4 U_INT32_SIZE:4 \
         INT64_SIZE:8 SHORT_SIZE:2 INT_SIZE:4 LONG_SIZE:4 LONG_LONG_SIZE:8; do
  TYPE_SIZES+=(-DHAVE_${v%%:*}=TRUE -D${v%%:*}=${v##*:})
done

step_ogg() { cmake_build ogg "$(src 'libogg-*')" -DINSTALL_DOCS=OFF "${TYPE_SIZES[@]}"; }
step_vorbis() { cmake_build vorbis "$(src 'libvorbis-*')" -DOGG_ROOT="$PREFIX"; }

step_freetype() {
  # The page's one font is the CJK face cut to an OpenType font with CFF outlines, drawn
  # anti-aliased: only the modules that read and hint it and the smooth renderer are registered,
  # and the link leaves the other drivers (TrueType, Type 1, CID, PFR, bitmap formats), the
  # autohinter, which never hints a CFF face, and the mono, SDF and SVG renderers out. FreeType
  # searches its build folder's headers (where it writes its configuration) before its own.
  local conf="$BLD/freetype/include/freetype/config"
  mkdir -p "$conf"
  printf 'FT_USE_MODULE( %s )\n' 'FT_Driver_ClassRec, cff_driver_class' \
    'FT_Module_Class, psaux_module_class' 'FT_Module_Class, psnames_module_class' \
    'FT_Module_Class, pshinter_module_class' 'FT_Module_Class, sfnt_module_class' \
    'FT_Renderer_Class, ft_smooth_renderer_class' >"$conf/ftmodule.h"
  cmake_build freetype "$(src 'freetype-*')" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$PREFIX"
}

step_harfbuzz() {
  # SDL_ttf only shapes through FreeType's faces (hb-ft): HarfBuzz's small configuration, which
  # keeps OpenType shaping and leaves out its own font loading, drawing, colour, variations,
  # Apple tables and debugging.
  CXXFLAGS="-DHB_MINI $CXXFLAGS" cmake_build harfbuzz "$(src 'harfbuzz-*')" -DHB_HAVE_FREETYPE=ON \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
}

SDL_DIR=(-DSDL2_DIR="$PREFIX/lib/cmake/SDL2")
step_ttf() {
  cmake_build ttf "$(src 'libsdl2-ttf-*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2TTF_SAMPLES=OFF "${SDL_DIR[@]}"
}

# Statically linked codecs: the defaults would load libpng and vorbisfile at run time. The game's
# pictures are all PNG: every other format's reader would only sit in IMG_Load's table.
step_image() {
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    off+=(-DSDL2IMAGE_$f=OFF)
  done
  cmake_build image "$(src 'libsdl2-image-*')" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON "${off[@]}" \
    "${SDL_DIR[@]}"
}

step_mixer() {
  cmake_build mixer "$(src 'libsdl2-mixer-*')" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVE=ON "${SDL_DIR[@]}"
}

step_sqlite() {
  # Debian's sqlite3 source is the full tree: make the amalgamation with the host's tools.
  local s o="$BLD/sqlite"
  s=$(src 'sqlite3-*')
  mkdir -p "$o"
  (cd "$o" && CFLAGS= "$s/configure" --disable-tcl >/dev/null && make -j"$JOBS" sqlite3.c sqlite3.h)
  # Left out: what the game's few statements never reach (JSON, UTF-16, shared cache, progress
  # callbacks, deprecated calls, memory mapping, which this file system lacks anyway). None of it
  # changes the file format, the journal or durability.
  emcc $CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_OMIT_JSON -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_DEPRECATED \
    -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_COMPLETE \
    -DSQLITE_OMIT_GET_TABLE -DSQLITE_MAX_MMAP_SIZE=0 \
    -c "$o/sqlite3.c" -o "$o/sqlite3.o"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$o/sqlite3.o"
  cp "$o/sqlite3.h" "$s/src/sqlite3ext.h" "$PREFIX/include/"
}

step_json() {
  # Header-only; adding /usr/include itself to the search path would pull in glibc's headers.
  cp -r /usr/include/nlohmann "$PREFIX/include/"
}

T0=$(now)
step fetch
# Independent chains side by side: most of the time is serial configure checks.
chain sdl2
chain zlib png freetype harfbuzz
chain ogg vorbis
chain sqlite json
ok=1
for j in $(jobs -p); do wait "$j" || ok=0; done
((ok)) || { echo "deps: build failed" >&2; exit 1; }
chain ttf
chain image
chain mixer
for j in $(jobs -p); do wait "$j" || ok=0; done
((ok)) || { echo "deps: build failed" >&2; exit 1; }
touch "$PREFIX/.complete"
rm -rf "$W"
echo "deps: total $(since "$T0")" >&2
echo "$PREFIX"
