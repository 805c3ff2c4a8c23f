#!/usr/bin/env bash
# Ending from outside: the window manager's close request on the strip,
# SIGTERM, SIGHUP and SIGINT each end the program with exit code 0 and leave
# the log as it was. SIGTERM while the reminder box is open ends the program
# and the box with it.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

[[ -x "$send_close_request" ]] || fail "missing $send_close_request"
start_xvfb
state="$work/state"
mkdir -p "$state"
log="$state/vigia.ini"
printf '07:00:0001/12/2026\r\n' >"$log"
touch -d '2026-12-01 07:00:00' "$log"
before=$(stat -c '%s %Y' "$log")

for way in close-request TERM HUP INT; do
    start_program -- XDG_STATE_HOME="$state"
    strip=$(strip_window)
    sleep 0.5 # the loop is running and the strip crawling
    case "$way" in
        close-request) "$send_close_request" "$strip" ;;
        *) kill -s "$way" "$program_pid" ;;
    esac
    wait_for_exit 10
    ((exit_code == 0)) || fail "exit code $exit_code after $way"
    [[ "$(stat -c '%s %Y' "$log")" == "$before" ]] || fail "the log was touched after $way"
    [[ -z "$(xdotool search --name '^Vigia-pausa$' 2>/dev/null)" ]] || fail "the strip is still there after $way"
done

# With the reminder box open (the hour passed 360 times faster).
start_program -- XDG_STATE_HOME="$state" LD_PRELOAD="$faketime_library" FAKETIME="+0 x360"
strip=$(strip_window)
box=$(wait_for_window 'passou uma hora' 40)
kill -TERM "$program_pid"
wait_for_exit 10
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM with the box open"
[[ -z "$(xdotool search --name 'Vigia-pausa|passou' 2>/dev/null)" ]] || fail "windows left after SIGTERM with the box open"
echo "PASS: ending from outside"
