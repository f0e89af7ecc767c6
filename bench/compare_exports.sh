#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Exports the same practice files with two builds of quorix and says whether each pair is byte
# for byte the same: the old sources (lessons, free practice, texts, band conditions) must give
# the same files after a change to how the key is fed. Usage: compare_exports.sh OLD_BIN NEW_BIN
set -euo pipefail
old=$1 new=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'CQ CQ DE TEST\nE [X] \xc3\xa9 Y, {} |Z| 73!\n' >"$dir/text.txt"
# One case a line, its arguments separated by '#'.
cases=(
  "--lesson#1#--seed#1"
  "--lesson#4#--seed#7#--seconds#30"
  "--lesson#20#--seed#42#--speed#6"
  "--lesson#55#--seed#4294967295#--speed#2#--tone#1.2"
  "--seed#99"
  "--seed#12345#--seconds#240#--speed#7"
  "--lesson#10#--seed#5#--koch#off#--seconds#20"
  "--text#PARIS#--speed#7"
  "--text#   A  B  "
  "--text=E [X] E  TEST_ONE|TWO  Ab  {}"
  "--text#é Ω E#--speed#3"
  "--text-file#$dir/text.txt#--speed#4"
  "--lesson#8#--seed#11#--snr#3"
  "--lesson#8#--seed#11#--qsb#0.5:12"
  "--lesson#8#--seed#11#--qrm#10:200"
  "--text-file#$dir/text.txt#--seed#3#--snr#0#--qsb#1:20#--qrm#6"
)
same=0 differ=0
for c in "${cases[@]}"; do
  IFS='#' read -ra args <<<"$c"
  "$old" export-wav "$dir/old.wav" "${args[@]}" --received "$dir/old.txt" 2>/dev/null || true
  "$new" export-wav "$dir/new.wav" "${args[@]}" --received "$dir/new.txt" 2>/dev/null || true
  [ -s "$dir/new.wav" ] || { differ=$((differ + 1)); echo "NO FILE $c"; continue; }
  if cmp -s "$dir/old.wav" "$dir/new.wav" && cmp -s "$dir/old.txt" "$dir/new.txt"; then
    same=$((same + 1)); echo "same    ${args[*]} ($(stat -c %s "$dir/new.wav") bytes)"
  else
    differ=$((differ + 1)); echo "DIFFER  ${args[*]}"
  fi
  rm -f "$dir"/old.* "$dir"/new.*
done
echo "$same same, $differ differ"
[ "$differ" -eq 0 ]
