#!/usr/bin/env bash
# On sway, a click on the strip goes to the window under it: two windows
# side by side, the right one with the keyboard; a click on the strip where
# it lies over the left one gives that one the focus. Time runs a hundred
# times slower, so the strip stays at the top-left corner meanwhile.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

start_sway
swaymsg -q exec "foot --app-id=left-window cat"
wait_until 'focused left-window' 20 "the left window did not come"
swaymsg -q exec "foot --app-id=right-window cat"
wait_until 'focused right-window' 20 "the right window did not get the focus"

run_program LD_PRELOAD="$faketime_library" FAKETIME="+0 x0.01"
wait_for_strip 20
read -r _ x y w h _ < <(find_on strip | grep '^strip ')
[[ "$x $y" == "0 0" ]] || fail "the strip is at $x,$y, not the top-left corner"
focused right-window || fail "the right window lost the focus when the strip came"
click $((x + w / 2)) $((y + h / 2))
wait_until 'focused left-window' 5 "a click on the strip did not reach the window under it"
running || fail "the program ended on a click on the strip"
echo "a click on the strip at $((x + w / 2)),$((y + h / 2)) focused the window under it"
kill -TERM "$program_pid"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM"
echo "PASS: clicks go through the strip"
