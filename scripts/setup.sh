#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Quorix need, and only those that
# are missing. Works as root, or as a normal user through sudo. Prints what it installs.
# --web: also what the web build and its browser tests need, and the npm packages of tests/web.
# --bench: also ebook2cw, the text-to-audio converter bench_export times our export against, and
#   PulseAudio with its tools, so bench_rest and the latency benches can run on a real sound server
#   (a null sink: SDL_AUDIODRIVER=pulseaudio; see bench/RestBench.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."
web=0
bench=0
for arg in "$@"; do
  case "$arg" in
    --web) web=1 ;;
    --bench) bench=1 ;;
  esac
done

packages=(
  build-essential cmake ninja-build pkg-config   # compiler and build tools
  libsdl2-dev libsdl2-ttf-dev libx11-dev         # window, input, audio; text rendering; Xlib (F11)
  libasound2-dev                                 # MIDI paddle adapters (ALSA's sequencer)
  libpng-dev                                     # screenshots as PNG
  libsqlite3-dev                                 # practice history
  nlohmann-json3-dev                             # JSON: the command line's, the history's export
  libcli11-dev                                   # the command line's parser (header-only)
  libflac-dev libopusenc-dev libopus-dev libogg-dev libmp3lame-dev  # practice audio: FLAC, Ogg Opus, MP3
  libopusfile-dev libmpg123-dev                  # tests: the exported files decoded back
  libgtest-dev                                   # tests
  clang libclang-rt-14-dev                       # fuzz targets (libFuzzer)
  clang-tidy-14 clang-format-14                  # scripts/tidy.sh and scripts/format.sh
  fonts-dejavu-core fonts-droid-fallback         # Latin/Cyrillic and Chinese/Japanese glyphs
  espeak-ng                                      # the spoken answers' voice (tests: an export with it)
  desktop-file-utils appstream man-db lintian    # the install test's validators
  scowl wngerman wfrench witalian wspanish wpolish  # the word mode's lists, made at build time
  wbulgarian wukrainian hunspell-ru hunspell-be skkdic  #   (data/wordlists/LICENSES)
)
if [ $web = 1 ]; then
  packages+=(
    emscripten googletest                        # the web build; GoogleTest's sources for it
    nodejs                                       # runs the web tests
    chromium                                     # the browser the end-to-end tests drive
    opus-tools                                   # opusdec: the page's practice audio decoded back
  )
  # Some nodejs builds carry npm themselves and conflict with Debian's npm package.
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi
[ $bench = 1 ] && packages+=(ebook2cw)         # the export bench's comparison (never in CI)
[ $bench = 1 ] && packages+=(pulseaudio pulseaudio-utils)  # a real sound server for the benches (never in CI)

# puppeteer-core as pinned by tests/web's lockfile, never a downloaded browser.
npm_packages() {
  [ $web = 1 ] && [ -f tests/web/package-lock.json ] || return 0
  [ -d tests/web/node_modules/puppeteer-core ] && return 0
  echo "setup: installing tests/web's npm packages"
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all required Debian packages are installed"
  npm_packages
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: need root to install ${missing[*]}; run as root or install sudo" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
npm_packages
echo "setup: done"
