#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a temporary prefix and checks what a desktop gets: the binary, the menu
# entry, the AppStream metadata, the icons and the manual page, each valid by the desktop's own
# tools; then makes the Debian package and checks its control data and contents (never installed),
# and lintian --pedantic finds no error or warning in it.
# Usage: install_check.sh BUILD_DIR
set -euo pipefail
build=$1
id=org.quorix.Quorix
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/quorix share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/man/man1/quorix.1.gz share/doc/quorix/copyright \
         share/doc/quorix/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "$f was not installed"
done
for size in 16 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  # A PNG's width and height are big-endian at bytes 16 and 20.
  if [ ! -f "$png" ]; then fail "no ${size}x${size} icon"; continue; fi
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
  w=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3)) h=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
  [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is ${w}x$h"
done
[ -x "$prefix/bin/quorix" ] && "$prefix/bin/quorix" --version | grep -q '^quorix ' || fail "the installed quorix does not run"
# The word lists are files beside the program, and the installed program finds them.
for lang in en de fr it es pl bg uk ru be ja; do
  [ -s "$prefix/share/quorix/words/$lang.txt" ] || fail "the $lang word list was not installed"
done
grep -q '^Files: usr/share/quorix/words/ru.txt' "$prefix/share/doc/quorix/copyright" ||
  fail "the copyright file does not cover the word lists"
XDG_DATA_HOME=$work/xdg XDG_CONFIG_HOME=$work/xdg "$prefix/bin/quorix" export-wav "$work/words.wav" --words \
  --seconds 5 --received "$work/words.txt" >/dev/null 2>&1 && [ -s "$work/words.txt" ] ||
  fail "the installed quorix does not find its word lists"

# Hints are suggestions; errors and warnings fail.
if ! desktop-file-validate "$prefix/share/applications/$id.desktop" >"$work/dfv.txt" 2>&1 ||
   grep -q -v ': hint: ' "$work/dfv.txt"; then
  cat "$work/dfv.txt" >&2
  fail "desktop-file-validate"
fi
grep -q '^Categories=.*Education;.*HamRadio;' "$prefix/share/applications/$id.desktop" || fail "categories"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream metadata does not name the licence"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$prefix/share/doc/quorix/copyright" || fail "the copyright file is not machine-readable"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/as.txt" 2>&1 || {
  cat "$work/as.txt" >&2
  fail "appstreamcli validate"
}
if ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/quorix.1.gz" >"$work/man.txt" 2>"$work/man.err" ||
   [ -s "$work/man.err" ]; then
  cat "$work/man.err" >&2
  fail "the manual page does not render cleanly"
fi
# The page names every option and subcommand that --help shows.
for word in $("$prefix/bin/quorix" --help | grep -o -- '--[a-z-]*' | sort -u) export-wav screenshot; do
  grep -q -- "$word" "$work/man.txt" || fail "the manual page lacks $word"
done

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.txt" 2>&1 || {
  cat "$work/cpack.txt" >&2
  fail "cpack -G DEB"
}
deb=$(ls "$work"/pkg/quorix_*.deb)
info=$(dpkg-deb -I "$deb")
for dep in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libc6 fonts-dejavu-core fonts-droid-fallback; do
  grep -q "^ Depends:.*$dep" <<<"$info" || fail "the package does not depend on $dep"
done
grep -q '^ Recommends:.*espeak-ng' <<<"$info" || fail "the package does not recommend espeak-ng (the spoken answers)"
grep -q '^ Package: quorix$' <<<"$info" || fail "package name"
contents=$(dpkg-deb -c "$deb")
for f in usr/bin/quorix usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
         usr/share/man/man1/quorix.1.gz usr/share/doc/quorix/copyright usr/share/doc/quorix/changelog.gz \
         usr/share/quorix/words/en.txt usr/share/quorix/words/ja.txt; do
  grep -q " \./$f\$" <<<"$contents" || fail "the package lacks /$f"
done
dpkg-deb -x "$deb" "$work/unpacked"
readelf -S "$work/unpacked/usr/bin/quorix" | grep -q '\.comment' && fail "the packaged binary keeps its .comment section"
# The hardening lintian looks for is the Release build's; other builds are checked for the rest.
suppress=()
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
  suppress=(--suppress-tags hardening-no-relro,hardening-no-fortify-functions,hardening-no-bindnow)
if ! lintian --pedantic --fail-on error,warning --tag-display-limit 0 "${suppress[@]}" "$deb" >"$work/lintian.txt" 2>&1 ||
   grep -q '^[EW]: ' "$work/lintian.txt"; then
  cat "$work/lintian.txt" >&2
  fail "lintian"
fi

[ "$failures" -eq 0 ] && echo "install and package: all checks passed"
exit $((failures > 0))
