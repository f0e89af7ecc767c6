#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the checks of .clang-tidy over every file of src/ that the native build
# compiles, one instance per core, and fails on any finding. The web-only files (src/engine/web/,
# src/main_web.cpp) are not in the native build's compile commands and are not checked.
# Usage: scripts/tidy.sh [BUILD_DIR]  (a native build tree; default build/tidy, configured here)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/tidy}"
# The compile commands are all clang-tidy needs: configuring is enough, nothing is built.
cmake -S . -B "$build" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
log="$build/tidy.log"
status=0
# Headers are checked only where they are ours: SDL's, CLI11's and googletest's stay out.
run-clang-tidy-14 -clang-tidy-binary "$(command -v clang-tidy-14)" -p "$build" -quiet -j "$(nproc)" \
  -header-filter="^$PWD/src/" "^$PWD/src/" >"$log" 2>&1 || status=$?
if [ $status -ne 0 ] || grep -q -E '(warning|error):' "$log"; then
  grep -E -A3 '(warning|error):' "$log" >&2 || cat "$log" >&2
  echo "tidy: clang-tidy has findings (full output in $log)" >&2
  exit 1
fi
echo "tidy: src/ is clean ($(grep -c 'clang-tidy-14 .* -p=' "$log") files)"
