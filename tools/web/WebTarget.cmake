# Link settings of the browser build's executables (see Web.cmake): the page's game, and the same
# game with the probe the page's tests read, which no site a player loads carries.
set(TT_WEB_LINK
  -Oz
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  # SDL's audio resumes the page's AudioContext on the first tap through these helpers (a file,
  # since their names start with a dollar sign that the shell would expand).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library-funcs.json"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"UTF8ToString\",\"ccall\",\"addRunDependency\",\"removeRunDependency\",\"FS_createPath\",\"FS_createDataFile\",\"FS_createPreloadedFile\"]"
  -sMODULARIZE=0
  --pre-js "${CMAKE_SOURCE_DIR}/tools/web/page/pre.js")
set(TT_WEB_EXPORTS _main _tt_web_back _tt_web_fetched _tt_web_saves_failed _tt_web_focus
  _tt_web_safe_area)

function(tt_web_executable target)
  list(TRANSFORM ARGN PREPEND "\"")
  list(TRANSFORM ARGN APPEND "\"")
  list(JOIN ARGN "," exports)
  target_link_options(${target} PRIVATE ${TT_WEB_LINK} "-sEXPORTED_FUNCTIONS=[${exports}]")
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/page/pre.js")
endfunction()

tt_web_executable(twintiles ${TT_WEB_EXPORTS})
# The probe (tt_web_pickables, tt_web_pref_int) is test code of its own; its build is named as the
# page's and lies in a folder of its own, since the code names its .wasm file.
add_executable(twintiles-probed src/app/main.cpp ${CMAKE_SOURCE_DIR}/tests/web/probe/WebProbe.cpp)
target_link_libraries(twintiles-probed PRIVATE tt_game tt_platform)
tt_web_executable(twintiles-probed ${TT_WEB_EXPORTS} _tt_web_pickables _tt_web_pref_int)
set_target_properties(twintiles-probed PROPERTIES OUTPUT_NAME twintiles
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/probed")
