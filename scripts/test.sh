#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a fresh Debian machine, builds Quorix with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test and each fuzz target for a short bounded time, runs clang-tidy over src/ and
# checks the sources' layout; then builds the web app with emscripten and runs its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORIX_SANITIZERS=ON -DQUORIX_WERROR=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build build/test
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
scripts/fuzz.sh
scripts/tidy.sh build/test
scripts/format.sh --check

# The web app's menu is compared with this build's native screenshot.
export QUORIX_NATIVE_BIN="$PWD/build/test/quorix"
scripts/web.sh --tests
