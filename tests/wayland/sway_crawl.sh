#!/usr/bin/env bash
# On sway, with swaybar at the top reserving 30 pixels: the strip, 262 x 21
# as on X11, goes round the area the bar leaves free, as seen on
# screenshots: right along the top just under the bar, down the right side,
# left along the bottom, up the left side, in ten-pixel steps from the free
# area's corner, turning where the X11 strip turns on a screen of that size.
# It never covers the bar. When sway ends, the program ends with exit code 1.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

start_sway bar
free_top=$bar_height
free_height=$((screen_height - bar_height))
right_turn=760                                # the first multiple of ten at or past 1024 - 270
bottom_turn=$(((free_height - 44 + 9) / 10 * 10)) # likewise past the free height - 44

# Ten times the real pace: a circuit in about three seconds.
run_program LD_PRELOAD="$faketime_library" FAKETIME="+0 x10"
wait_for_strip 20
positions=$(
    end=$((SECONDS + 8))
    while ((SECONDS < end)); do
        screenshot strip
        find_on strip | awk '$1 == "strip" { n++; line = $2 " " $3 " " $4 " " $5 } END { print n + 0, line }'
    done
)
echo "crawl: $(wc -l <<<"$positions") screenshots"
awk -v top="$free_top" -v right="$right_turn" -v bottom="$bottom_turn" -v width="$screen_width" -v height="$screen_height" "$circuit_leg"'
    $1 != 1 { print "not one strip on a screenshot but " $1; bad = 1; next }
    $4 != 262 || $5 != 21 { print "the strip is " $4 " x " $5 ", not 262 x 21"; bad = 1 }
    $3 < top { print "the strip covers the bar at " $2 "," $3; bad = 1 }
    $2 + $4 > width || $3 + $5 > height { print "the strip leaves the screen at " $2 "," $3; bad = 1 }
    { x = $2; y = $3 - top }
    x % 10 != 0 || y % 10 != 0 { print "not ten-pixel steps from the free area'"'"'s corner: " $2 "," $3; bad = 1 }
    { l = leg(x, y) }
    l == "" { print "off the circuit: " $2 "," $3; bad = 1; next }
    l != current { legs = legs " " l; current = l }
    { if (x > max_x) max_x = x; if (y > max_y) max_y = y }
    END {
        print "legs:" legs "; turned at " max_x ", " max_y + top
        if (legs !~ /top right bottom left top/) { print "the legs do not go round clockwise"; bad = 1 }
        if (max_x != right || max_y != bottom) { print "expected the turns at " right ", " bottom + top; bad = 1 }
        exit bad }' <<<"$positions" || fail "the crawl round the free area is wrong"

stop_compositor
wait_for_exit 20
((exit_code == 1)) || fail "exit code $exit_code when sway ended, not 1"
echo "sway ended: exit code 1, $(grep -v '^\[' "$work/program.err" | tail -n 1)"
echo "PASS: the strip goes round sway's free area"
