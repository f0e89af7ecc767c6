# SPDX-License-Identifier: GPL-3.0-or-later
# The word lists, made at build time from the installed Debian word lists by tools/MakeWordLists.cpp
# (built with the host's compiler, also under emscripten). They stay files under their own licences
# (data/wordlists/LICENSES): quorix_wordlists_files reads them, for the desktop program (installed
# in share/quorix/words, or the build tree's wordlists/) and the web app (words/, fetched lazily);
# quorix_wordlists compiles them in, for the tests, benches and fuzzers alone.
find_program(QUORIX_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(QUORIX_WORDS_DIR ${CMAKE_BINARY_DIR}/wordlists)
set(QUORIX_WORD_LANGS en de fr it es pl bg uk ru be ja)
set(word_tool ${QUORIX_WORDS_DIR}/MakeWordLists)
set(word_inputs
  /usr/share/dict/scowl/english-words.10 /usr/share/dict/ngerman /usr/share/dict/french
  /usr/share/dict/italian /usr/share/dict/spanish /usr/share/dict/polish /usr/share/dict/bulgarian
  /usr/share/dict/ukrainian /usr/share/hunspell/ru_RU.dic /usr/share/hunspell/be_BY.dic
  /usr/share/skk/SKK-JISYO.L)
foreach(f ${word_inputs})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "${f} is missing: scripts/setup.sh installs the Debian word lists the build reads")
  endif()
endforeach()
set(word_outputs ${QUORIX_WORDS_DIR}/WordListData.cpp)
foreach(lang ${QUORIX_WORD_LANGS})
  list(APPEND word_outputs ${QUORIX_WORDS_DIR}/${lang}.txt)
endforeach()
file(MAKE_DIRECTORY ${QUORIX_WORDS_DIR})
add_custom_command(OUTPUT ${word_tool}
  COMMAND ${QUORIX_HOST_CXX} -std=c++20 -O2 ${CMAKE_SOURCE_DIR}/tools/MakeWordLists.cpp -o ${word_tool}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/MakeWordLists.cpp
  COMMENT "Word list tool (host compiler)")
add_custom_command(OUTPUT ${word_outputs}
  COMMAND ${word_tool} ${QUORIX_WORDS_DIR} > ${QUORIX_WORDS_DIR}/sizes.txt
  DEPENDS ${word_tool} ${word_inputs}
  COMMENT "Word lists from Debian's word lists")
add_custom_target(quorix_wordlist_files DEPENDS ${word_outputs})

# Object libraries: whichever a program links goes into it whole, wherever it stands in the
# link line (the app layer that asks for the lists comes after it).
add_library(quorix_wordlists OBJECT ${QUORIX_WORDS_DIR}/WordListData.cpp)
target_include_directories(quorix_wordlists PUBLIC ${CMAKE_SOURCE_DIR}/src)
add_library(quorix_wordlists_files OBJECT ${CMAKE_SOURCE_DIR}/src/practice/wordfiles/WordListFiles.cpp)
target_include_directories(quorix_wordlists_files PUBLIC ${CMAKE_SOURCE_DIR}/src)
quorix_warnings(quorix_wordlists_files)
add_dependencies(quorix_wordlists_files quorix_wordlist_files)
