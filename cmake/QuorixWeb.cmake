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
quorix_library(quorix_app src/state src/morse src/keyscreen src/menu src/files src/scenes)
target_link_libraries(quorix_app PUBLIC quorix_engine)
# The scene list is the only part of the desktop's app layer the page needs.
add_library(quorix_appscenes STATIC src/app/AppScenes.cpp)
target_link_libraries(quorix_appscenes PUBLIC quorix_app)
quorix_warnings(quorix_appscenes)


if(QUORIX_TESTS)
  enable_testing()
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_subdirectory(tests/web)
endif()
