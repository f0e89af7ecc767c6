# SPDX-License-Identifier: GPL-3.0-or-later
# The web build (emscripten 3.1.6, libc++ 13): the engine, the trainer's components and screens and
# the web backend, without SDL and without threads. The page's files land in app/ of the build
# folder; the test binaries run under node. Configure through scripts/web.sh.

# emcc puts its own SDL 1 headers on the include path. Headers of the same names that refuse to
# compile come first, so an SDL include anywhere in the web build fails as it does on the desktop.
set(QUORIX_NO_SDL ${CMAKE_BINARY_DIR}/no_sdl)
file(GLOB sdl_headers RELATIVE ${EMSCRIPTEN_SYSROOT}/include/SDL ${EMSCRIPTEN_SYSROOT}/include/SDL/*.h)
foreach(h ${sdl_headers} SDL_ttf.h)
  foreach(dir ${QUORIX_NO_SDL} ${QUORIX_NO_SDL}/SDL ${QUORIX_NO_SDL}/SDL2)
    file(WRITE ${dir}/${h} "#error \"the engine and the trainer never include SDL (${h})\"\n")
  endforeach()
endforeach()
include_directories(BEFORE ${QUORIX_NO_SDL})

quorix_library(quorix_engine
  src/engine/core src/engine/scene src/engine/runtime src/engine/input
  src/engine/ui src/engine/render src/engine/audio src/engine/platform)
# SQLite's own amalgamation (Debian ships no sqlite3.c): scripts/web.sh fetches it and passes
# its folder.
enable_language(C)
set(QUORIX_SQLITE_SOURCE "" CACHE PATH "Folder holding SQLite's sqlite3.c and sqlite3.h")
if(NOT EXISTS ${QUORIX_SQLITE_SOURCE}/sqlite3.c)
  message(FATAL_ERROR "QUORIX_SQLITE_SOURCE must name a folder with sqlite3.c (scripts/web.sh sets it)")
endif()
add_library(quorix_sqlite STATIC ${QUORIX_SQLITE_SOURCE}/sqlite3.c)
target_include_directories(quorix_sqlite SYSTEM PUBLIC ${QUORIX_SQLITE_SOURCE})
# Without what the history never calls (the JSON, date and UTF-16 functions, tracing, shared cache,
# deprecated calls, blob I/O, the introspection and flag pragmas, auto-vacuum, and optimisations a
# file of a few thousand runs does not need), which the phone would otherwise download: 39 KB
# gzipped. None of these options changes SQLite's parser, so the amalgamation takes them.
target_compile_definitions(quorix_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_JSON
  SQLITE_OMIT_DEPRECATED SQLITE_OMIT_SHARED_CACHE SQLITE_OMIT_UTF16 SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_COMPLETE
  SQLITE_OMIT_GET_TABLE SQLITE_OMIT_TCL_VARIABLE SQLITE_OMIT_TRACE SQLITE_OMIT_DESERIALIZE SQLITE_OMIT_AUTHORIZATION
  SQLITE_OMIT_DECLTYPE SQLITE_OMIT_DATETIME_FUNCS SQLITE_OMIT_LOCALTIME SQLITE_OMIT_INCRBLOB SQLITE_OMIT_INTEGRITY_CHECK
  SQLITE_OMIT_INTROSPECTION_PRAGMAS SQLITE_OMIT_FLAG_PRAGMAS SQLITE_OMIT_AUTOVACUUM SQLITE_OMIT_COMPILEOPTION_DIAGS
  SQLITE_OMIT_BLOB_LITERAL SQLITE_OMIT_HEX_INTEGER SQLITE_OMIT_LIKE_OPTIMIZATION SQLITE_OMIT_OR_OPTIMIZATION
  SQLITE_OMIT_BETWEEN_OPTIMIZATION SQLITE_OMIT_XFER_OPT SQLITE_OMIT_TRUNCATE_OPTIMIZATION SQLITE_OMIT_AUTOMATIC_INDEX
  SQLITE_OMIT_QUICKBALANCE SQLITE_UNTESTABLE SQLITE_MAX_EXPR_DEPTH=0 SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(quorix_sqlite PRIVATE -Os -w)

# The same folders as the desktop's quorix_app.
quorix_library(quorix_app ${QUORIX_APP_DIRS})
target_link_libraries(quorix_app PUBLIC quorix_engine quorix_sqlite)
# Debian's JSON headers (the history's export and import) without the rest of /usr/include.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json_include)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/json_include/nlohmann SYMBOLIC)
target_include_directories(quorix_app SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/json_include)
target_compile_definitions(quorix_app PRIVATE QUORIX_VERSION="${PROJECT_VERSION}")
# The scene list is the only part of the desktop's app layer the page needs.
add_library(quorix_appscenes STATIC src/app/AppScenes.cpp)
target_link_libraries(quorix_appscenes PUBLIC quorix_app)
quorix_warnings(quorix_appscenes)


# The web backend and the page's module: quorix.js and quorix.wasm, started by web/app.js.
quorix_library(quorix_web src/engine/web)
# The simulated host: the page renders practice audio through it, as the desktop's export does.
quorix_library(quorix_headless src/engine/headless)
target_link_libraries(quorix_headless PUBLIC quorix_engine)
target_link_libraries(quorix_web PUBLIC quorix_engine)
set(QUORIX_WEB_APP ${CMAKE_BINARY_DIR}/app)
set(qx_exports _main _qx_tick _qx_render _qx_resize _qx_pointer _qx_touch _qx_wheel _qx_key _qx_text _qx_pause _qx_stat _qx_object_point _qx_shown_texts _qx_redraw_whole
  _qx_key_code _qx_midi _qx_midi_wanted _qx_midi_state
  _qx_picture_changed _qx_output_latency _qx_persisted _qx_storage _qx_page_text _qx_back _qx_practice_audio_done _qx_file_offered _qx_file_picked)
list(JOIN qx_exports "," qx_exports)
# With the desktop's export, which renders the practice audio the page saves (WebPracticeAudio).
add_executable(quorix src/main_web.cpp src/app/web/WebPracticeAudio.cpp src/app/ExportWav.cpp src/app/WavWriter.cpp
  src/app/Interrupt.cpp src/app/BlockWriter.cpp)
# The word lists stay out of the module: the page fetches them when the word mode needs them.
target_link_libraries(quorix PRIVATE quorix_appscenes quorix_web quorix_headless quorix_wordlists_files)
quorix_warnings(quorix)
set_target_properties(quorix PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUORIX_WEB_APP})
target_link_options(quorix PRIVATE -sMODULARIZE=1 -sEXPORT_NAME=createQuorix -sINVOKE_RUN=0
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[ccall,callMain,FS,UTF8ToString,HEAPU8,HEAP32,HEAPU32,HEAPF32] -sEXPORTED_FUNCTIONS=[${qx_exports}])

# The AudioWorklet's module: the same Mixer sources, standalone (no JavaScript glue), driven by
# web/mixer-worklet.js.
add_executable(mixer_worklet src/engine/web/worklet/MixerWorklet.cpp src/engine/audio/Mixer.cpp
  src/engine/audio/BandSource.cpp src/engine/audio/BandMath.cpp src/engine/audio/DeviceClock.cpp src/engine/core/Log.cpp)
target_include_directories(mixer_worklet PRIVATE ${CMAKE_SOURCE_DIR}/src)
quorix_warnings(mixer_worklet)
set_target_properties(mixer_worklet PROPERTIES SUFFIX ".wasm" RUNTIME_OUTPUT_DIRECTORY ${QUORIX_WEB_APP})
target_link_options(mixer_worklet PRIVATE -sSTANDALONE_WASM=1 --no-entry -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=8388608)

# The word lists beside the page, fetched when the word mode first wants one (see web/app.js).
set(word_files)
foreach(lang ${QUORIX_WORD_LANGS})
  add_custom_command(OUTPUT ${QUORIX_WEB_APP}/words/${lang}.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${QUORIX_WORDS_DIR}/${lang}.txt ${QUORIX_WEB_APP}/words/${lang}.txt
    DEPENDS ${QUORIX_WORDS_DIR}/${lang}.txt)
  list(APPEND word_files ${QUORIX_WEB_APP}/words/${lang}.txt)
endforeach()
# Their licences travel with them.
add_custom_command(OUTPUT ${QUORIX_WEB_APP}/words/LICENSES
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/wordlists/LICENSES ${QUORIX_WEB_APP}/words/LICENSES
  DEPENDS ${CMAKE_SOURCE_DIR}/data/wordlists/LICENSES)
add_custom_target(web_words ALL DEPENDS ${word_files} ${QUORIX_WEB_APP}/words/LICENSES)
# A new list is a new build for the service worker's cache, as a new module is.
string(REPLACE ";" "," word_stamps "${word_files}")

# The page's static files, with the build's version stamped into the service worker's cache name.
file(GLOB_RECURSE web_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/web -DDST=${QUORIX_WEB_APP}
          -DVERSION=${PROJECT_VERSION} -DSTAMP_FILES=$<TARGET_FILE:quorix>,$<TARGET_FILE_DIR:quorix>/quorix.wasm,$<TARGET_FILE:mixer_worklet>,${word_stamps}
          -P ${CMAKE_SOURCE_DIR}/cmake/QuorixWebPage.cmake
  DEPENDS quorix mixer_worklet web_words ${word_files} ${web_files} ${CMAKE_SOURCE_DIR}/cmake/QuorixWebPage.cmake
  COMMENT "Web page into app/")

if(QUORIX_TESTS)
  enable_testing()
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_subdirectory(tests/web)
endif()
