# The browser build: `emcmake cmake -DTT_WEB_DEPS=<prefix from tools/web/deps.sh>`. The libraries
# stand in for the desktop's packages under the same target names; the game links into a .js and
# .wasm pair that tools/web/build.sh puts on the page.
set(TT_WEB_DEPS "" CACHE PATH "Prefix of the libraries built by tools/web/deps.sh")
if(NOT EXISTS "${TT_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "TT_WEB_DEPS must name the prefix that tools/web/deps.sh printed")
endif()

# Libraries by their full path: a bare -lSDL2_mixer would make emcc reach for a download.
set(_lib "${TT_WEB_DEPS}/lib")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${TT_WEB_DEPS}/include/SDL2" "${TT_WEB_DEPS}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${_lib}/libSDL2_ttf.a ${_lib}/libharfbuzz.a ${_lib}/libfreetype.a
  ${_lib}/libSDL2_image.a ${_lib}/libpng16.a
  ${_lib}/libSDL2_mixer.a ${_lib}/libvorbisfile.a ${_lib}/libvorbis.a ${_lib}/libogg.a
  ${_lib}/libSDL2.a ${_lib}/libz.a)
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)  # the page packages its one font
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE "${TT_WEB_DEPS}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE ${_lib}/libsqlite3.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${TT_WEB_DEPS}/include")

# The page's file system holds the assets under /assets.
set(TT_ASSETS_DIR "/assets")
# A phone downloads the code before the first frame: our code is built for size and optimised
# across files at link time (tests/web/perf.js showed no slower frames for it).
add_compile_options(-Os -flto)
add_link_options(-flto)
# memset and memcpy as single instructions: a size build's own go a byte at a time, and the way in
# clears and copies every picture it decodes.
add_compile_options(-mbulk-memory)
add_link_options(-mbulk-memory)
# The engine catches exceptions (the preference store's SQLite errors).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its C++ library has <coroutine> only as <experimental/coroutine>, which this compiler calls
# deprecated in favour of the header the library lacks.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/platform/web/include")
add_compile_options(-Wno-deprecated-experimental-coroutine)
