#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 12), in parallel.
# scripts/test.sh runs it with the default; a longer run: scripts/fuzz.sh 1800
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-12}"
# -O1 with line tables: what fuzzing wants, and quicker to build than a full optimised build.
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DQUORIX_FUZZ=ON \
  -DQUORIX_SANITIZERS=ON -DQUORIX_TESTS=OFF -DQUORIX_BENCH=OFF -DQUORIX_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build build/fuzz --target fuzz
ctest --test-dir build/fuzz --output-on-failure -j "$(nproc)" --timeout "$((seconds * 3 + 120))"
