#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web build's export and the native one, with the same lesson and seed, write the same WAV.
# Usage: same_export.sh NODE_EXPORT_JS NATIVE_QUORIX
set -euo pipefail
web="$1" native="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for c in "12 4242 20" "40 7 15" "1 1 5"; do
  set -- $c
  "$native" export-wav "$dir/native.wav" --lesson "$1" --seed "$2" --seconds "$3" >/dev/null
  (cd "$dir" && node --no-experimental-fetch "$web" web.wav "$1" "$2" "$3" >/dev/null)
  if ! cmp -s "$dir/native.wav" "$dir/web.wav"; then
    echo "lesson $1 seed $2: the web build's WAV differs from the native one ($(cmp "$dir/native.wav" "$dir/web.wav" | head -1))"
    exit 1
  fi
done
echo "the same WAV from both builds"
