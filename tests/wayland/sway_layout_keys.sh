#!/usr/bin/env bash
# On sway, the keys that answer a box are read with the seat's keymap, by
# the layout and options the user chose. The program asks for the keyboard
# only when the hour's box opens (the clock jumped an hour on once the strip
# shows, so that no second hour comes while the test runs): the strip alone
# has none. Once the box is clicked into, Caps Lock pressed on the seat's
# keyboard leaves it open; with the option that makes Caps Lock an Escape
# (caps:escape), set while the box is open (sway sends the new keymap), Caps
# Lock answers it and the program ends with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

start_sway
start_clock
run_program TZ=UTC WAYLAND_DEBUG=1 "${jumping_clock[@]}"
wait_for_strip 20
sleep 1
in_traffic wl_seat '\.get_keyboard(' && fail "the program asked for the keyboard with the strip alone"
jump_clock 1

# The box: the program's layer surface in the boxes' scope, centred, at
# the size sway configured it.
log="$home/state/vigia.ini"
wait_until '[[ -s "$log" ]]' 40 "no log line within 40 s"
box_configured() {
    local box_object
    box_object=$(traffic zwlr_layer_shell_v1 | sed -n 's/.*get_layer_surface(new id zwlr_layer_surface_v1@\([0-9]*\), .*"vigia-pausa-box")$/\1/p' | tail -n 1)
    [[ -n "$box_object" ]] && traffic "zwlr_layer_surface_v1@$box_object" |
        sed -n 's/^zwlr_layer_surface_v1@[0-9]*\.configure([0-9]*, \([0-9]*\), \([0-9]*\))$/\1 \2/p' | tail -n 1
}
wait_until '[[ -n "$(box_configured)" ]]' 10 "sway did not configure a box after the hour"
read -r w h <<<"$(box_configured)"
x=$(((screen_width - w) / 2)) y=$(((screen_height - h) / 2))
echo "the box: $w x $h at $x,$y"
sleep 0.3 # drawn
wait_until 'in_traffic wl_keyboard "^wl_keyboard@[0-9]*\.keymap("' 10 "the program did not ask for the keyboard when the box opened"

# A click into the box, away from OK, gives it the keyboard.
click $((x + 10)) $((y + 10))
wait_until 'in_traffic wl_keyboard "^wl_keyboard@[0-9]*\.enter("' 10 "the box did not get the keyboard when clicked into"

# Caps Lock's evdev code (58), pressed, as the program was told it.
caps_lock_pressed() {
    traffic wl_keyboard | grep -c '^wl_keyboard@[0-9]*\.key([0-9]*, [0-9]*, 58, 1)$' || true
}
seat_key Caps_Lock
wait_until '(($(caps_lock_pressed) == 1))' 10 "Caps Lock did not reach the program"
sleep 0.5
running || fail "Caps Lock answered the box without caps:escape"
seat_key Caps_Lock # off again
echo "Caps Lock, a Caps Lock in the layout, left the box open"

keymaps=$(traffic wl_keyboard | grep -c '^wl_keyboard@[0-9]*\.keymap(')
swaymsg -q input type:keyboard xkb_options caps:escape
wait_until '(($(traffic wl_keyboard | grep -c "^wl_keyboard@[0-9]*\.keymap(") > keymaps))' 10 "sway sent no new keymap for caps:escape"
seat_key Caps_Lock
wait_for_exit 10
((exit_code == 0)) || fail "exit code $exit_code after Caps Lock with caps:escape"
(($(caps_lock_pressed) == 3)) || fail "the program was told of $(caps_lock_pressed) presses of Caps Lock, not 3"
echo "PASS: Caps Lock, an Escape with caps:escape, answered the box"
