#!/usr/bin/env bash
# A request the display refuses is reported on standard error and the
# program goes on: another client destroys the strip's window, the
# program's next move of it is refused, and at the hour the reminder box
# still comes; answering it ends the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

destroy_window=$(test_file destroy_window)
start_xvfb
start_program -- XDG_STATE_HOME="$work/state" LD_PRELOAD="$faketime_library" FAKETIME="+0 x360"
strip=$(strip_window)
"$destroy_window" "$strip" || fail "could not destroy the strip's window"
for tries in $(seq 50); do
    grep -q 'the display refused a request (BadWindow' "$work/program.err" && break
    sleep 0.1
done
grep -q 'the display refused a request (BadWindow' "$work/program.err" || fail "no word about the refused request: $(cat "$work/program.err")"
running || fail "the program ended after a refused request"
box=$(wait_for_window '^Já passou uma hora!$' 40 | head -n 1)
xdotool windowfocus --sync "$box" key Return
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after answering the box"
echo "PASS: a refused request is reported and survived"
