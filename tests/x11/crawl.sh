#!/usr/bin/env bash
# The strip crawls ten pixels a step, clockwise round the screen's edges,
# turning at the margins (754 and 724 on a 1024 x 768 screen), and goes on
# from wherever another program put it.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

right_turn=760  # the first multiple of ten at or past 1024 - 270
bottom_turn=730 # the first multiple of ten at or past 768 - 44

# Positions "X Y" of the strip, sampled for about $2 seconds.
sample_positions() { # WINDOW SECONDS
    local end=$((SECONDS + $2))
    while ((SECONDS < end)); do
        read -r x y _ < <(window_geometry "$1")
        echo "$x $y"
        sleep 0.02
    done
}

start_xvfb

# --- at the real pace: to the right along the top, ten pixels a step
start_program -- XDG_STATE_HOME="$work/state"
strip=$(strip_window)
positions=$(sample_positions "$strip" 2)
awk '
    $2 != 0 { print "left the top edge: " $0; bad = 1 }
    $1 % 10 != 0 { print "not on the ten-pixel grid: " $0; bad = 1 }
    NR > 1 && $1 < last { print "moved left: " last " -> " $1; bad = 1 }
    NR > 1 && $1 != last { steps++ }
    { last = $1 }
    END { if (steps < 3) { print "hardly moved: " steps " changes"; bad = 1 } ; exit bad }' <<<"$positions" ||
    fail "the crawl along the top is wrong"

# --- moved by someone else, it goes on from there on the same leg
xdotool windowmove "$strip" 505 300
sleep 0.3
positions=$(sample_positions "$strip" 1)
awk '
    $2 != 300 { print "left the row it was put on: " $0; bad = 1 }
    ($1 - 505) % 10 != 0 { print "not ten-pixel steps from where it was put: " $0; bad = 1 }
    NR > 1 && $1 < last { print "moved left: " last " -> " $1; bad = 1 }
    { last = $1 }
    END { if (last <= 505) { print "did not go on to the right"; bad = 1 } ; exit bad }' <<<"$positions" ||
    fail "the crawl did not go on from where it was moved to"
kill -TERM "$program_pid"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM"

# --- a whole circuit, ten times faster: every place is on the circuit and
# the legs come clockwise
start_program -- XDG_STATE_HOME="$work/state" LD_PRELOAD="$faketime_library" FAKETIME="+0 x10"
strip=$(strip_window)
positions=$(sample_positions "$strip" 5)
awk -v right="$right_turn" -v bottom="$bottom_turn" "$circuit_leg"'
    $1 % 10 != 0 || $2 % 10 != 0 { print "not on the ten-pixel grid: " $0; bad = 1 }
    { l = leg($1, $2) }
    l == "" { print "off the circuit: " $0; bad = 1; next }
    l != current { legs = legs " " l; current = l }
    { if ($1 > max_x) max_x = $1; if ($2 > max_y) max_y = $2 }
    END {
        if (legs !~ /top right bottom left top/) { print "legs in this order:" legs; bad = 1 }
        if (max_x != right || max_y != bottom) { print "turned at " max_x ", " max_y; bad = 1 }
        exit bad }' <<<"$positions" || fail "the circuit is wrong"
kill -TERM "$program_pid"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM"
echo "PASS: the crawl"
