# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules and the Debian package: the binary, the desktop entry, the AppStream metadata,
# the icon in every size and the manual page, under the application id below. The PNG icons are
# committed, drawn from the SVG by `rsvg-convert -w N -h N` (librsvg2-bin) whenever it changes.

set(QUORIX_APP_ID org.quorix.Quorix)
include(GNUInstallDirs)

install(TARGETS quorix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${QUORIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${QUORIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/icons/${QUORIX_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES data/icons/${QUORIX_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QUORIX_APP_ID}.png)
endforeach()
# Debian wants the manual page and the changelog compressed, reproducibly (no name or time
# inside: gzip -n), and the copyright file beside the changelog.
set(quorix_gz_dir ${CMAKE_BINARY_DIR}/generated/gz)
file(MAKE_DIRECTORY ${quorix_gz_dir})
foreach(f quorix.1 changelog)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/${f})
  execute_process(COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/data/${f} OUTPUT_FILE ${quorix_gz_dir}/${f}.gz
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${quorix_gz_dir}/quorix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The copyright file: the program's own paragraphs with the word lists' (the lists are files of
# their own beside the program, each under its source's licence): the Files paragraphs first,
# then the stand-alone licences, as the format has them.
set(quorix_copyright ${CMAKE_BINARY_DIR}/generated/copyright)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/copyright
             ${CMAKE_SOURCE_DIR}/data/wordlists/LICENSES)
file(READ ${CMAKE_SOURCE_DIR}/data/copyright own_text)
file(STRINGS ${CMAKE_SOURCE_DIR}/data/wordlists/LICENSES licence_lines)
set(lists_text "")
foreach(line IN LISTS licence_lines)
  if(NOT line MATCHES "^#")
    string(APPEND lists_text "${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "^\n+" "" lists_text "${lists_text}")
string(REPLACE "Files: wordlists/" "Files: usr/share/quorix/words/" lists_text "${lists_text}")
string(FIND "${own_text}" "\n\nLicense:" own_split)
string(FIND "${lists_text}" "\n\nLicense:" lists_split)
string(SUBSTRING "${own_text}" 0 ${own_split} own_files)
string(SUBSTRING "${own_text}" ${own_split} -1 own_licences)
string(SUBSTRING "${lists_text}" 0 ${lists_split} lists_files)
string(SUBSTRING "${lists_text}" ${lists_split} -1 lists_licences)
string(STRIP "${own_licences}" own_licences)
string(STRIP "${lists_licences}" lists_licences)
file(WRITE ${quorix_copyright} "${own_files}\n\n${lists_files}\n\n${own_licences}\n\n${lists_licences}\n")
install(FILES ${quorix_gz_dir}/changelog.gz ${quorix_copyright} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorix)
foreach(lang ${QUORIX_WORD_LANGS})
  install(FILES ${QUORIX_WORDS_DIR}/${lang}.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/quorix/words)
endforeach()
# A stripped install (the package's) also drops the compiler's notes in .comment.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quorix\" COMMAND_ERROR_IS_FATAL ANY)
endif()")

# The window's icon is compiled in, so the build tree and an installed copy both show it.
set(icon_png ${CMAKE_SOURCE_DIR}/data/icons/${QUORIX_APP_ID}-64.png)
set(icon_cpp ${CMAKE_BINARY_DIR}/generated/AppIcon.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${icon_png})
file(READ ${icon_png} icon_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," icon_bytes "${icon_hex}")
file(CONFIGURE OUTPUT ${icon_cpp} CONTENT
     "// Generated from data/icons/${QUORIX_APP_ID}-64.png at configure time.\n#include \"app/AppIcon.h\"\n\nnamespace quorix {\nnamespace {\nconst unsigned char kIcon[] = {${icon_bytes}};\n}\nstd::span<const unsigned char> appIconPng() { return kIcon; }\n}  // namespace quorix\n")
target_sources(quorix_cli PRIVATE ${icon_cpp})

# cpack -G DEB: the runtime libraries come from dpkg-shlibdeps; the fonts are read at run time.
set(CPACK_PACKAGE_NAME quorix)
set(CPACK_PACKAGE_VENDOR "The Quorix developers")
set(CPACK_PACKAGE_CONTACT "The Quorix developers <dev@quorix.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Morse-code trainer: send on a paddle, receive by ear or by light")
# Lines well inside 80 columns, as Debian's control files want them.
set(CPACK_PACKAGE_DESCRIPTION "Quorix teaches Morse code: 55 Koch lessons at seven speeds, heard
as tones or seen as a flashing lamp; copy tests scored character by
character, with band conditions (noise, fading, a second station) and a
progress page; keying on the screen's paddle, the keyboard or a MIDI
adapter, with an iambic keyer or as a straight key; words, callsigns,
QSOs and your own practice texts; practice audio exported as WAV, FLAC,
Ogg Opus or MP3 files; in twelve languages.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quorix.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-droid-fallback")
# The spoken answers run the espeak-ng program when it is there; without it they say so.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "espeak-ng")
set(CPACK_STRIP_FILES ON)
include(CPack)
