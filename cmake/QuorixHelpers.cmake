# SPDX-License-Identifier: GPL-3.0-or-later
# Build helpers: warnings and sanitizers for every target, a static library per set of source
# folders (the app layer's folders listed once), and one test binary per test folder.

function(quorix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                         -Wno-missing-field-initializers)
  if(QUORIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 at -O2/-O3 warns falsely that libstdc++'s own memcpy may overlap where it inlines
  # `"literal" + std::string&&` (GCC bug 105329): the check is off for GCC 12 in optimised builds
  # only, so Debug builds and other compilers still apply it to our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
  endif()
  if(QUORIX_SANITIZERS)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# The app layer's source folders, for the desktop's and the web build's quorix_app alike.
set(QUORIX_APP_DIRS src/state src/texts src/morse src/tour src/keyscreen src/menu src/about src/camera
    src/options src/navigation src/files src/practice src/scenes)

# quorix_library(name dir...): a static library of every .cpp in the given folders (not recursive).
function(quorix_library name)
  set(sources)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  quorix_warnings(${name})
  if(QUORIX_SANITIZERS)
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()

# quorix_test(name dir libs...): one GoogleTest binary of every *_test.cpp in tests/<dir>.
function(quorix_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # The word lists compiled in: a test reads them wherever its binary lies.
  target_link_libraries(${name} PRIVATE ${ARGN} quorix_wordlists GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  quorix_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
                       "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;QUORIX_TEST=1")
endfunction()
