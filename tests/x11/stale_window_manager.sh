#!/usr/bin/env bash
# A window manager that has ended (it crashed, or was stopped for another)
# leaves the id of its check window on the root window. A refused request
# about such a window is no reason to end: at the hour the program shows the
# reminder box, and answering it ends the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

start_xvfb
"$build_dir/tests/leave_stale_wm_check" || fail "could not leave a stale window manager check on the root window"
start_program -- XDG_STATE_HOME="$work/state" LANG=C.UTF-8 LC_ALL= TZ=UTC \
    LD_PRELOAD="$faketime_library" FAKETIME="@2031-06-19 08:00:00 x360"
strip_window >/dev/null
box=$(wait_for_window '^Já passou uma hora!$' 40)
running || fail "the program ended at the hour"
xdotool windowfocus --sync "$box" key Return
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after answering the box"
[[ -s "$work/state/vigia.ini" ]] || fail "no log line"
echo "PASS: a window manager that has ended"
