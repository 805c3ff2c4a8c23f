#!/usr/bin/env bash
# The boxes have their reference pixels (tests/references/boxes.png), each
# as the X server has the box's window: the real program's reminder box on
# Xvfb (the hour in fifteen seconds), raised, pressed with the mouse, and left
# with the keyboard's focus on its button; the start-up error box, its text
# in two lines, when memory runs out as the window is made (a preloaded
# library; another fixes the address the text names); and the error box
# for a log it may not write, at 96 pixels per inch and at 120.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/looks.bash"

cut_sheet boxes "$work/references"
checked=()
check_box() { # NAME WINDOW
    shows_picture "$2" "$work/references/$(reference_number "$1").ppm" "$1 box"
    checked+=("$1")
    echo "ok: $1"
}

start_xvfb
show_each_box check_box
[[ "${checked[*]}" == "${box_names[*]}" ]] || fail "boxes checked: ${checked[*]}; expected: ${box_names[*]}"
echo "PASS: the reminder box, raised, pressed and focused, the start-up box, and the error box at 96 and 120 pixels per inch are their reference pictures"
