#!/usr/bin/env bash
# On sway, a user types in a terminal (foot) that fills the screen and has
# the keyboard. The strip comes without taking the keyboard. An hour later
# (the clock 180 times faster) the log line is written and the reminder box
# shows centred above the terminal; the terminal keeps the keyboard: Enter
# typed there reaches the terminal and does not answer the box. A click on
# the box's OK ends the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

start_sway
start_terminal
make_locale pt_BR
run_program LANG=pt_BR.UTF-8 TZ=UTC LD_PRELOAD="$faketime_library" FAKETIME="@2031-06-19 08:00:00 x180"
wait_for_strip 20
# The screen before the hour, taken while the strip lies away from the rows
# the box will take: a strip caught there would leave a change beside the
# box for ever once it has moved on.
end=$((SECONDS + 30))
until screenshot before && strip=$(find_on before | awk '$1 == "strip" { print $3, $5 }') &&
    read -r strip_y strip_h <<<"$strip" && [[ -n "$strip_y" ]] &&
    ((strip_y + strip_h < screen_height / 2 - 100 || strip_y > screen_height / 2 + 100)); do
    ((SECONDS < end)) || fail "the strip never left the screen's middle rows within 30 s"
    sleep 0.05
done
type_into_terminal before
terminal_focused || fail "the terminal lost the focus when the strip came"

log="$home/state/vigia.ini"
wait_until '[[ -s "$log" ]]' 40 "no log line within 40 s"
[[ "$(head -c 18 "$log")" =~ ^09:[0-5][0-9]:[0-5][0-9]19/06/2031$ ]] || fail "the log line is not from 09:xx on 19/06/2031: $(od -c "$log" | head -n 3)"

# The box: what changed at the screen's centre since the strip came, once
# it is centred (while the strip passes beside or under the box, the change
# runs on into it: another look a moment later).
box_on_screen() {
    local tries box=
    for tries in $(seq 50); do
        screenshot box
        box=$(find_on box before | awk '$1 == "centre" { print $2, $3, $4, $5 }')
        if [[ -n "$box" ]]; then
            read -r x y w h <<<"$box"
            ((x == (screen_width - w) / 2 && y == (screen_height - h) / 2)) && break
        fi
        sleep 0.1
    done
    echo "$box"
}
box=$(box_on_screen)
[[ -n "$box" ]] || fail "no box at the screen's centre after the hour"
sleep 0.3 # drawn in full
read -r x y w h <<<"$(box_on_screen)"
echo "the box: $w x $h at $x,$y"
((w >= 100 && h >= 50)) || fail "the box is only $w x $h"
((x == (screen_width - w) / 2 && y == (screen_height - h) / 2)) || fail "the box at $x,$y ($w x $h) is not centred"
type_into_terminal during
running || fail "Enter typed in the terminal answered the box"
terminal_focused || fail "the terminal lost the focus to the box"
[[ "$(box_on_screen)" == "$x $y $w $h" ]] || fail "the box is gone after typing in the terminal"

# OK at the bottom's centre: 12 pixels of margin under a 26-pixel button.
click $((x + w / 2)) $((y + h - 12 - 13))
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after a click on OK"
(($(LC_ALL=C grep -c $'\r$' "$log") == 1)) || fail "the log has not one line: $(od -c "$log" | head -n 3)"
echo "typed into the terminal: $(tr '\n' ' ' <"$home/typed")"
echo "PASS: the hour on sway"
