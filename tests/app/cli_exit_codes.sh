#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The quorix binary's exit codes and messages, as a user meets them: 0 done; 1 the input was read
# but there is nothing to do, or a write failed; 2 a usage error or an input file that cannot be read.
set -u
bin="$1"
fail=0
check() {  # check NAME EXPECTED_CODE PATTERN -- command...
  local name="$1" want="$2" pattern="$3"; shift 4
  local out code
  out=$("$@" 2>&1); code=$?
  if [ "$code" != "$want" ] || ! grep -q -- "$pattern" <<<"$out"; then
    echo "FAIL $name: exit $code (want $want), output: $out"; fail=1
  else
    echo "ok   $name"
  fi
}
absent() {  # absent NAME FILE: the command before wrote nothing there
  if [ -e "$2" ]; then echo "FAIL $1: $2 was written"; fail=1; fi
}
tmp=$(mktemp -d)
check help 0 "Exit codes" -- "$bin" --help
check version 0 "^quorix [0-9]" -- "$bin" --version
check version-short 0 "^quorix [0-9]" -- "$bin" -V
check unknown-option 2 "unknown option '--bogus'" -- "$bin" --bogus
check bad-lesson 2 "1 to 55" -- "$bin" --lesson 99
check hex-number 2 "30 to 10000" -- "$bin" --logic-hz 0x100
check unknown-lang 2 "the codes are ru, uk" -- "$bin" --lang xx
# With a GPU device SDL may open a console display instead; the check needs a machine without one.
if [ ! -e /dev/dri ]; then
  check no-display 1 "No display found" -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --quit-after 1
fi
check unknown-scene 2 "no screen named" -- env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --scene nowhere
check free-mode 0 "" -- env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME="$tmp" "$bin" --free --quit-after 0.5
check export-unwritable 1 "cannot write" -- "$bin" export-wav /nonexistent-dir/x.wav --seconds 1 --seed 1
check export-empty-text 1 "nothing to send" -- "$bin" export-wav "$tmp/e.wav" --text ""
absent export-empty-text "$tmp/e.wav"
check export-unsendable-text 1 "nothing to send" -- "$bin" export-wav "$tmp/e.wav" --text "{[_]}"
absent export-unsendable-text "$tmp/e.wav"
check export-missing-text-file 2 "cannot read" -- "$bin" export-wav "$tmp/e.wav" --text-file "$tmp/none.txt"
check export-same-file 2 "the same file" -- "$bin" export-wav "$tmp/e.wav" --received "$tmp/../$(basename "$tmp")/e.wav"
absent export-same-file "$tmp/e.wav"
check export-tone-range 2 "must be from" -- "$bin" export-wav "$tmp/e.wav" --tone 2.5
check export-too-long 2 "at most" -- "$bin" export-wav "$tmp/e.wav" --seconds 50000
# A write that fails (here past a file-size limit) ends the export at once with code 1.
check export-write-error 1 "write" -- bash -c "trap '' XFSZ; ulimit -f 2048; exec \"\$0\" export-wav \"\$1\" --seconds 3000 --seed 1" "$bin" "$tmp/big.wav"
check export-mp3 0 "" -- "$bin" export "$tmp/p.mp3" --lesson 3 --seconds 5 --split 0.05 --seed 1
if [ ! -s "$tmp/p-02.mp3" ]; then echo "FAIL export-mp3: no second part written"; fail=1; fi
check export-unknown-format 2 "export writes .wav, .flac" -- "$bin" export "$tmp/p.aac" --seconds 1
absent export-unknown-format "$tmp/p.aac"
check screenshot 0 "" -- "$bin" screenshot "$tmp/key.png" --scene key --lang ru --at 1
if [ ! -s "$tmp/key.png" ]; then echo "FAIL screenshot: no picture written"; fail=1; fi
check screenshot-unknown-scene 2 "no screen named" -- "$bin" screenshot "$tmp/x.png" --scene nowhere
check screenshot-no-scene 2 "needs --scene" -- "$bin" screenshot "$tmp/x.png"
# Without the Chinese and Japanese font the other languages go on, and the line names the package.
if [ -e /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ]; then
  mkdir "$tmp/fonts" && ln -s /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$tmp/fonts/"
  check no-cjk-font 0 "fonts-droid-fallback" -- env QUORIX_FONT_DIR="$tmp/fonts" "$bin" screenshot "$tmp/de.png" --scene key --lang de
fi
check export-short 0 "" -- "$bin" export-wav "$tmp/l1.wav" --lesson 1 --seconds 5 --seed 1 --received "$tmp/l1.txt"
if [ ! -s "$tmp/l1.txt" ]; then echo "FAIL export-short: nothing received"; fail=1; fi
printf 'KMRSU KMRSU' >"$tmp/sent.txt"; printf 'kmrsu kmrsa' >"$tmp/copy.txt"
check score 0 "accuracy 90.0%" -- "$bin" score "$tmp/sent.txt" "$tmp/copy.txt"
printf ' \n\t' >"$tmp/blank.txt"
check score-nothing-to-score 1 "nothing to score" -- "$bin" score "$tmp/blank.txt" "$tmp/copy.txt"
check score-missing-file 2 "cannot be read" -- "$bin" score "$tmp/sent.txt" "$tmp/none.txt"
check history-empty 0 "^\[\]$" -- env XDG_DATA_HOME="$tmp/data" HOME="$tmp" "$bin" history
check history-bad-option 2 "unknown option '--tsv'" -- env XDG_DATA_HOME="$tmp/data" HOME="$tmp" "$bin" history --tsv
check history-no-home 1 "HOME" -- env -u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME "$bin" history
check history-export-empty 0 "exported 0 run" -- env XDG_DATA_HOME="$tmp/data" HOME="$tmp" "$bin" history --export "$tmp/h.json"
check history-import-missing 2 "cannot read" -- env XDG_DATA_HOME="$tmp/data" HOME="$tmp" "$bin" history --import "$tmp/none.json"
rm -rf "$tmp"
exit $fail
