#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quorix need, and only those that
# are missing. Works as root, or as a normal user through sudo. Prints what it installs.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config   # compiler and build tools
  libsdl2-dev libsdl2-ttf-dev                    # window, input, audio; text rendering
  libpng-dev                                     # screenshots as PNG
  libsqlite3-dev                                 # practice history
  nlohmann-json3-dev                             # JSON output of the command line
  libcli11-dev                                   # the command line's parser (header-only)
  libgtest-dev                                   # tests
  clang libclang-rt-14-dev                       # fuzz targets (libFuzzer)
  fonts-dejavu-core fonts-droid-fallback         # Latin/Cyrillic and Chinese/Japanese glyphs
  desktop-file-utils appstream man-db            # the install test's validators
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all required Debian packages are installed"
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
echo "setup: done"
