#!/usr/bin/env bash
# The screen's size comes from the primary output, and a change of
# resolution reaches the crawl by the next tick: shrunk from 1024 x 768 to
# 640 x 480 while the strip is on the top leg, it turns down at 370 (the
# first multiple of ten at or past 640 - 270) and left at 440 (past 480 - 44).
# Xephyr, nested in a private Xvfb, is an X server whose resolution can change;
# time runs twice as fast.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

start_xvfb
also_stop+=("$xvfb_pid")
xvfb_pid=
start_x_server "$work/xephyr.log" Xephyr -screen 1024x768 -noreset -nolisten tcp ||
    fail "Xephyr did not start: $(cat "$work/xephyr.log")"
xrandr --output default --primary 2>/dev/null
xrandr 2>/dev/null | grep -q ' connected primary 1024x768+0+0' || fail "no primary output at 1024 x 768"

start_program -- XDG_STATE_HOME="$work/state" LD_PRELOAD="$faketime_library" FAKETIME="+0 x2"
strip=$(strip_window)
xrandr --output default --mode 640x480 2>/dev/null
[[ "$(xdpyinfo | awk '/dimensions:/ { print $2 }')" == 640x480 ]] || fail "the resolution did not change"

positions=$(
    end=$((SECONDS + 6))
    while ((SECONDS < end)); do
        read -r x y _ < <(window_geometry "$strip")
        echo "$x $y"
        sleep 0.05
    done
)
awk '
    function leg(x, y) {
        if (y == 0 && x >= 0 && x < 370) return "top"
        if (x == 370 && y >= 0 && y < 440) return "right"
        if (y == 440 && x > 0 && x <= 370) return "bottom"
        if (x == 0 && y > 0 && y <= 440) return "left"
        return "" }
    { l = leg($1, $2) }
    l == "" { print "off the 640 x 480 circuit: " $0; bad = 1; next }
    l != current { legs = legs " " l; current = l }
    END { if (legs !~ /top right bottom/) { print "legs in this order:" legs; bad = 1 } ; exit bad }' <<<"$positions" ||
    fail "the crawl did not follow the new resolution"

kill -TERM "$program_pid"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM"
echo "PASS: a change of resolution"
