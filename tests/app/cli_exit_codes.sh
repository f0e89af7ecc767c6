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
check no-display 1 "No display found" -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --quit-after 1
check unknown-scene 2 "no screen named" -- env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --scene nowhere
check export-unwritable 1 "cannot write" -- "$bin" export-wav /nonexistent-dir/x.wav --seconds 1
exit $fail
