#!/usr/bin/env bash
# Without a display the program says so on standard error and ends with
# exit code 1; so it does when the display goes away under it (the server
# killed, or the connection closed by the server while the program writes
# to it: never death by SIGPIPE), and when the display's pixels are not
# 24- or 32-bit true colour, which it cannot draw in.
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

# The server closes the connection (as xkill asks it to) while the strip
# crawls, sped up, so that the program is writing to it at most moments.
start_xvfb
for attempt in 1 2 3; do
    start_program -- XDG_STATE_HOME="$work/state" LD_PRELOAD="$faketime_library" FAKETIME="+0 x50"
    strip=$(strip_window)
    sleep 0.5
    xkill -id "$strip" >/dev/null
    wait_for_exit 10
    ((exit_code == 1)) || fail "exit code $exit_code when the server closed the connection (attempt $attempt)"
    grep -q 'lost the connection to the display' "$work/program.err" || fail "no word about the closed connection: $(cat "$work/program.err")"
done
stop_xvfb_server

# Displays of 16 and 8 bits a pixel.
for depth in 16 8; do
    start_x_server "$work/xvfb.log" Xvfb -screen 0 "1024x768x$depth" -nolisten tcp -noreset || fail "no $depth-bit X server"
    timeout 20 env XDG_STATE_HOME="$work/state" "$program" >"$work/program.out" 2>"$work/program.err" && code=0 || code=$?
    ((code != 124)) || fail "the program runs on a $depth-bit display"
    ((code == 1)) || fail "exit code $code on a $depth-bit display"
    grep -q "24- or 32-bit true colour" "$work/program.err" || fail "no word about the $depth-bit display's colours: $(cat "$work/program.err")"
    stop_xvfb_server
done
echo "PASS: no display"
