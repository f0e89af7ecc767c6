#!/usr/bin/env bash
# The quorix binary's exit codes and messages, as a user meets them.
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
check help 0 "Usage: quorix" -- "$bin" --help
check version 0 "^quorix [0-9]" -- "$bin" --version
check unknown-option 2 "unknown option '--bogus'" -- "$bin" --bogus
check bad-lesson 2 "1 to 55" -- "$bin" --lesson 99
# With a GPU device SDL may open a console display instead; the check needs a machine without one.
if [ ! -e /dev/dri ]; then
  check no-display 1 "No display found" -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --quit-after 1
fi
check unknown-scene 2 "no screen named" -- env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --scene nowhere
check export-unwritable 1 "cannot write" -- "$bin" export-wav /nonexistent-dir/x.wav --seconds 1
shot=$(mktemp -d)
check screenshot 0 "" -- "$bin" screenshot "$shot/key.png" --scene key --lang ru --at 1
if [ ! -s "$shot/key.png" ]; then echo "FAIL screenshot: no picture written"; fail=1; fi
check screenshot-unknown-scene 2 "no screen named" -- "$bin" screenshot "$shot/x.png" --scene nowhere
check screenshot-no-scene 2 "needs --scene" -- "$bin" screenshot "$shot/x.png"
check export-short 0 "" -- "$bin" export-wav "$shot/l1.wav" --lesson 1 --seconds 5 --received "$shot/l1.txt"
if [ ! -s "$shot/l1.txt" ]; then echo "FAIL export-short: nothing received"; fail=1; fi
printf 'KMRSU KMRSU' >"$shot/sent.txt"; printf 'kmrsu kmrsa' >"$shot/copy.txt"
check score 0 "accuracy 90.9%" -- "$bin" score "$shot/sent.txt" "$shot/copy.txt"
check score-missing-file 2 "cannot be read" -- "$bin" score "$shot/sent.txt" "$shot/none.txt"
check history-empty 0 "^\[\]$" -- env XDG_DATA_HOME="$shot/data" HOME="$shot" "$bin" history
check history-bad-option 2 "unknown option '--tsv'" -- env XDG_DATA_HOME="$shot/data" HOME="$shot" "$bin" history --tsv
rm -rf "$shot"
exit $fail
