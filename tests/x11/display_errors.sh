#!/usr/bin/env bash
# Without a display the program says so on standard error and ends with
# exit code 1; so it does when the display goes away under it.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

# No display named, and one named where no server listens.
for display in "" ":$((RANDOM % 1000 + 3000))"; do
    env -u DISPLAY ${display:+DISPLAY="$display"} XDG_STATE_HOME="$work/state" "$program" \
        >"$work/program.out" 2>"$work/program.err" && code=0 || code=$?
    ((code == 1)) || fail "exit code $code with DISPLAY='$display'"
    grep -qi 'display' "$work/program.err" || fail "no word about the display: $(cat "$work/program.err")"
    [[ -s "$work/program.out" ]] && fail "wrote to standard output"
done

# The display goes away while the program runs.
start_xvfb
start_program -- XDG_STATE_HOME="$work/state"
strip_window >/dev/null
stop_xvfb_server
wait_for_exit 10
((exit_code == 1)) || fail "exit code $exit_code when the display went away"
grep -q 'lost the connection to the display' "$work/program.err" || fail "no word about the lost display: $(cat "$work/program.err")"
[[ -e "$work/state/vigia.ini" ]] && fail "a log line without the hour"
echo "PASS: no display"
