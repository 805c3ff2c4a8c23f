#!/usr/bin/env bash
# What answers the reminder box (an hour in thirty seconds, so that the next
# box comes no sooner) and what does not,
# on a bare X server:
# - keys while another window has the keyboard reach the box not at all;
# - once it has the keyboard it shows the focus mark on OK (and loses it
#   with the keyboard), and answers Enter read by its symbol in the
#   server's keymap as it is now: a keymap changed while the box is open
#   (another key made Enter) is followed, also where Xlib does not follow
#   it itself;
# - a mouse button pressed on OK and released away from it leaves the box
#   open, OK raised again;
# - the window manager's close request on the box answers it;
# - with the box open, the window manager's close request on the strip is
#   not taken (the box is modal).
# Each answer ends the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

[[ -x "$send_close_request" ]] || fail "missing $send_close_request"
reminder_title='^Já passou uma hora!$'
start_xvfb

open_box() { # [NAME=VALUE...]
    start_program -- XDG_STATE_HOME="$work/state" "$@" LD_PRELOAD="$faketime_library" FAKETIME="+0 x120"
    strip=$(strip_window)
    box=$(first_window "$reminder_title" 60)
    read -r x y w h < <(window_geometry "$box")
}
# The box's pixels once they have settled after a change.
settled_pixels() {
    sleep 0.3
    painted_pixels "$box"
}
still_open() { # WHAT
    sleep 1
    running || fail "the program ended after $1"
    [[ -n "$(xdotool search --onlyvisible --name "$reminder_title" 2>/dev/null)" ]] || fail "the box closed after $1"
}

# The keyboard elsewhere; then on the box; then a remapped Enter. Xlib
# follows a changed keymap itself through the keyboard extension; without
# it (XKB_DISABLE) only the program's own reading of the change does.
for xlib_keyboard in "" XKB_DISABLE=1; do
    open_box ${xlib_keyboard:+"$xlib_keyboard"}
    xdotool mousemove 1000 700
    xdotool windowfocus --sync "$strip" key Return space Escape KP_Enter
    still_open "keys typed into another window"
    unfocused=$(settled_pixels)
    xdotool windowfocus --sync "$box"
    focused=$(settled_pixels)
    [[ "$focused" != "$unfocused" ]] || fail "no focus mark once the box has the keyboard"
    xdotool windowfocus --sync "$strip"
    [[ "$(settled_pixels)" == "$unfocused" ]] || fail "the focus mark stays once the box has lost the keyboard"
    xdotool windowfocus --sync "$box" key x # the program has read the keymap now
    still_open "a key that does not answer"
    keymap=$(xmodmap -pke)
    return_code=$(awk '$4 == "Return" { print $2; exit }' <<<"$keymap")
    x_code=$(awk '$4 == "x" { print $2; exit }' <<<"$keymap")
    [[ -n "$return_code" && -n "$x_code" ]] || fail "no keys Return and x in the keymap"
    xmodmap -e "keycode $return_code = x" -e "keycode $x_code = Return"
    sleep 0.5
    xdotool key Return # now the former x key
    wait_for_exit 10
    ((exit_code == 0)) || fail "exit code $exit_code after Enter on a remapped key (${xlib_keyboard:-with XKB})"
    xmodmap -e "keycode $return_code = Return" -e "keycode $x_code = x"
    echo "ok: keys, focus mark and a changed keymap (${xlib_keyboard:-with XKB})"
done

# Pressed on OK, released away from it; then the close request.
open_box
raised=$(settled_pixels)
xdotool mousemove --sync $((x + w / 2 - 20)) $((y + h - 20)) mousedown 1
pressed=$(settled_pixels)
[[ "$pressed" != "$raised" ]] || fail "OK does not look pressed while the button is held on it"
xdotool mousemove --sync $((x + w / 2)) $((y + 5)) mouseup 1
still_open "a press on OK released away from it"
xdotool mousemove --sync 1000 700
[[ "$(settled_pixels)" != "$pressed" ]] || fail "OK still looks pressed after the button was released away from it"
"$send_close_request" "$strip"
still_open "a close request on the strip"
"$send_close_request" "$box"
wait_for_exit 10
((exit_code == 0)) || fail "exit code $exit_code after the close request on the box"
echo "ok: a press released away, the close requests"
echo "PASS: what answers the box and what does not"
