# Link settings of the browser build's executable (see Web.cmake).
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
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_tt_web_back\",\"_tt_web_pickables\",\"_tt_web_pref_int\",\"_tt_web_fetched\",\"_tt_web_saves_failed\",\"_tt_web_focus\",\"_tt_web_safe_area\"]"
  -sMODULARIZE=0
  --pre-js "${CMAKE_SOURCE_DIR}/tools/web/page/pre.js")
target_link_options(twintiles PRIVATE ${TT_WEB_LINK})
# The probe the page's tests read (tt_web_pickables, tt_web_pref_int) is test code of its own.
target_sources(twintiles PRIVATE ${CMAKE_SOURCE_DIR}/tests/web/probe/WebProbe.cpp)
set_target_properties(twintiles PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/page/pre.js")
