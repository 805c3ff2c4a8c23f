#!/usr/bin/env bash
# The strip's pixels on sway: at output scale 1 the very pixels of its
# reference picture (tests/references/strip.png); at output scale 2 still
# 262 x 21 logical pixels, the clock picture's pixels as 2 x 2 blocks and the
# caption drawn at twice the density (detail finer than a 2 x 2 block), not a
# scaled-up copy.
# Time runs a hundred times slower, so the strip shows "Contando..." at its
# first place while it is looked at.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

slow=(LD_PRELOAD="$faketime_library" FAKETIME="+0 x0.01")

# "#RRGGBB" a line, rows from the top: the strip at X Y on a screenshot.
strip_pixels_on() { # NAME X Y
    convert "$work/$1.ppm" -crop "$((262 * scale))x$((21 * scale))+$(($2 * scale))+$(($3 * scale))" +repage \
        -depth 8 txt:- | awk 'NR > 1 { print $3 }'
}

# --- the reference: "Contando..."
cut_sheet strip "$work/references"
reference_pixels=$(convert "$work/references/$(reference_number "$counting_caption").ppm" -depth 8 txt:- |
    awk 'NR > 1 { print $3 }')

# --- on sway at scale 1
start_sway
run_program "${slow[@]}"
wait_for_strip 20
read -r _ x y w h fine < <(find_on strip | grep '^strip ')
echo "scale 1: the strip $w x $h at $x,$y"
[[ "$w $h" == "262 21" ]] || fail "at scale 1 the strip is $w x $h, not 262 x 21"
sway_pixels=$(strip_pixels_on strip "$x" "$y")
if [[ "$sway_pixels" != "$reference_pixels" ]]; then
    diff <(awk '{ printf "%d,%d %s\n", (NR - 1) % 262, int((NR - 1) / 262), $0 }' <<<"$reference_pixels") \
         <(awk '{ printf "%d,%d %s\n", (NR - 1) % 262, int((NR - 1) / 262), $0 }' <<<"$sway_pixels") | sed -n 1,20p >&2 || true # diff ends with 1: they differ, as fail says
    fail "the strip's pixels on sway differ from its reference picture (reference < > sway)"
fi
echo "scale 1: pixel for pixel the reference strip"
kill -TERM "$program_pid"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM"
stop_desktop

# --- on sway at scale 2
start_sway scale=2
run_program "${slow[@]}"
wait_for_strip 20
read -r _ x y w h fine < <(find_on strip | grep '^strip ')
echo "scale 2: the strip $w x $h at $x,$y; $fine of its 2 x 2 blocks hold more than one colour"
[[ "$w $h" == "262 21" ]] || fail "at scale 2 the strip is $w x $h logical pixels, not 262 x 21"
# "Contando..." at twice the density: the letters' edges and curves fall
# inside 2 x 2 blocks; scaled up from scale 1, every block is one colour.
((fine >= 50)) || fail "at scale 2 only $fine blocks of the strip show finer detail: drawn at scale 1 and scaled up"
kill -TERM "$program_pid"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM"
echo "PASS: the strip's pixels on sway"
