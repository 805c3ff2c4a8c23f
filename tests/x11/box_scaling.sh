#!/usr/bin/env bash
# The reminder box is laid out for the screen's pixels per inch, as the strip
# is: where the desktop asks for text at 192 pixels per inch, the box and its
# text are twice the size they are at 96. (An hour passes in five seconds.)
set -euo pipefail
source "$(dirname "$0")/lib.bash"

reminder_title='^Já passou uma hora!$'
start_xvfb

# "WIDTH HEIGHT" of the box and the height of its text's ink, at the
# desktop's current setting.
box_size() {
    start_program -- XDG_STATE_HOME="$work/state" LD_PRELOAD="$faketime_library" FAKETIME="+0 x720"
    local box x y w h
    box=$(first_window "$reminder_title" 30)
    read -r x y w h < <(window_geometry "$box")
    # The text's ink: rows above the button (the bottom half of the box is
    # mostly button) holding a dark pixel.
    local ink
    ink=$(painted_pixels "$box" | awk -v w="$w" -v h="$h" '
        { row = int((NR - 1) / w) }
        row < h / 2 && /^#[0-3][0-9A-F][0-3][0-9A-F][0-3][0-9A-F]$/ { if (first == "") first = row; last = row }
        END { print (first == "" ? 0 : last - first + 1) }')
    kill -TERM "$program_pid"
    wait_for_exit 20
    echo "$w $h $ink"
}

read -r w96 h96 ink96 < <(box_size)
printf 'Xft.dpi: 192\n' | xrdb -nocpp -merge
read -r w192 h192 ink192 < <(box_size)
echo "box at 96 ppi: $w96 x $h96, text ink $ink96 high; at 192: $w192 x $h192, text ink $ink192 high"
((ink96 > 0)) || fail "no text found in the box at 96 ppi"
# Twice, give or take 4 % and a few pixels: a font's width does not scale
# exactly, nor does the rounding of each scaled part.
twice() { local off=$(($2 - 2 * $1)); ((off < 0)) && off=$((-off)); ((off <= 2 * $1 / 25 + 4)); }
twice "$w96" "$w192" || fail "the box is $w192 wide at 192 ppi, $w96 at 96"
twice "$h96" "$h192" || fail "the box is $h192 high at 192 ppi, $h96 at 96"
twice "$ink96" "$ink192" || fail "the text is $ink192 high at 192 ppi, $ink96 at 96"
echo "PASS: the box scales"
