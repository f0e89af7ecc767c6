#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out the C++ sources of src/, tests/, bench/ and fuzz/ with clang-format-14 as .clang-format
# says. --check changes nothing and fails, naming the files, if any file would change.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
mapfile -t files < <(find src tests bench fuzz -name node_modules -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print | sort)
if [ $check = 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format-14 -i
  exit 0
fi
changed=()
for f in "${files[@]}"; do
  clang-format-14 "$f" | cmp -s - "$f" || changed+=("$f")
done
if [ ${#changed[@]} -gt 0 ]; then
  printf 'format: would change %s\n' "${changed[@]}" >&2
  echo "format: ${#changed[@]} files are not laid out as .clang-format says (scripts/format.sh fixes them)" >&2
  exit 1
fi
echo "format: all ${#files[@]} files are laid out as .clang-format says"
