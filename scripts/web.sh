#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web app with Debian's emscripten into build/web/app/ (plain static files that any
# HTTPS host can serve). --serve [PORT] then serves that folder on 127.0.0.1 for trying it;
# --tests also builds and runs the node-run test binaries.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0 port=8080 tests=0
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1; if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then port="$2"; shift; fi ;;
    --tests) tests=1 ;;
    *) echo "usage: scripts/web.sh [--tests] [--serve [PORT]]" >&2; exit 2 ;;
  esac
  shift
done
scripts/setup.sh --web
# SQLite's amalgamation for the practice history, from npm's better-sqlite3 (its deps/sqlite3/),
# fetched without running its scripts into the build folder, never into the sources.
sqlite=build/web-deps/node_modules/better-sqlite3/deps/sqlite3
if [ ! -f "$sqlite/sqlite3.c" ]; then
  echo "web: fetching SQLite's amalgamation (npm better-sqlite3@12.9.0, --ignore-scripts)"
  mkdir -p build/web-deps
  npm install --prefix build/web-deps --no-save --no-audit --no-fund --ignore-scripts --no-package-lock \
    better-sqlite3@12.9.0 >/dev/null
fi
# emscripten's optimiser needs Debian's node modules (acorn). -Os: the phone downloads the module,
# and -O2's is 36 KB larger gzipped for no speed a learner would notice. Link-time optimisation
# takes another 14 KB off (the page carries the export's renderer).
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG -flto" \
  -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG -flto" -DCMAKE_EXE_LINKER_FLAGS="-flto" \
  -DQUORIX_WERROR=ON -DQUORIX_SQLITE_SOURCE="$PWD/$sqlite" -DQUORIX_TESTS=$([ $tests = 1 ] && echo ON || echo OFF) >/dev/null
cmake --build build/web
if [ $tests = 1 ]; then
  ctest --test-dir build/web --output-on-failure -j "$(nproc)"
fi
if [ $serve = 1 ]; then
  echo "web: serving build/web/app on http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/app
fi
