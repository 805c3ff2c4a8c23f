#!/usr/bin/env bash
# On sway with two outputs side by side, the user working on the second
# (the right one): the strip comes there, not on the first, and an hour
# later (the clock jumped on) the box shows centred there too. The
# pointer over the box shows the user's cursor theme's arrow (a surface
# given a buffer, set as the pointer's image). When the second output goes
# away (unplugged), the strip and the box come back on the first, and a
# click on OK there ends the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

# The desktop's ground: a blue that is none of the box's colours, so that
# every pixel of the box differs from it (its text is black).
start_sway second-output ground=336699
swaymsg -q focus output X11-2 || fail "sway could not focus X11-2"
start_clock
run_program WAYLAND_DEBUG=1 TZ=UTC "${jumping_clock[@]}"

# The strips find_strip sees on one output's screenshot.
strips_on() { # OUTPUT NAME
    screenshot "$2" "$1"
    find_on "$2" | grep -c '^strip ' || true
}
wait_until '(($(strips_on X11-2 right) == 1))' 20 "no strip on the focused output X11-2"
(($(strips_on X11-1 left_alone) == 0)) || fail "a strip on X11-1, where the user is not working"
echo "the strip: on X11-2 (focused), none on X11-1"
screenshot before X11-2

# The box: what changed at the output's centre since the strip came, once
# it is centred there (the strip may pass beside or under it).
box_on() { # OUTPUT EARLIER-NAME
    local tries box=
    for tries in $(seq 50); do
        screenshot box "$1"
        box=$(find_on box "$2" | awk '$1 == "centre" { print $2, $3, $4, $5 }')
        if [[ -n "$box" ]]; then
            read -r x y w h <<<"$box"
            ((x == (screen_width - w) / 2 && y == (screen_height - h) / 2 && w >= 100 && h >= 50)) && break
        fi
        box=
        sleep 0.1
    done
    echo "$box"
}
log="$home/state/vigia.ini"
jump_clock 1
wait_until '[[ -s "$log" ]]' 40 "no log line within 40 s"
box=$(box_on X11-2 before)
[[ -n "$box" ]] || fail "no box at X11-2's centre after the hour"
read -r x y w h <<<"$box"
echo "the box: $w x $h at $x,$y on X11-2"

# --- the pointer over the box: its image, the theme's arrow
box_surface=$(traffic zwlr_layer_shell_v1 | sed -n 's/.*get_layer_surface(new id zwlr_layer_surface_v1@[0-9]*, wl_surface@\([0-9]*\),.*/\1/p' | tail -n 1)
swaymsg -q seat - cursor set $((screen_width + x + w / 2)) $((y + h / 2)) || fail "sway could not move the pointer"
wait_until 'in_traffic wl_pointer "^-> wl_pointer@[0-9]*\.set_cursor("' 10 "no cursor image set over the box"
entered=$(traffic wl_pointer | awk '/^wl_pointer@[0-9]+\.enter\(/ && !found { print; found = 1 }')
[[ "$entered" == *"wl_surface@$box_surface,"* ]] || fail "the pointer did not enter the box's surface (wl_surface@$box_surface): $entered"
set_cursor=$(traffic wl_pointer | awk '/^-> wl_pointer@[0-9]+\.set_cursor\(/ && !found { print; found = 1 }')
cursor_surface=$(sed -n 's/.*set_cursor([0-9]*, wl_surface@\([0-9]*\),.*/\1/p' <<<"$set_cursor")
[[ -n "$cursor_surface" ]] || fail "the cursor image is no surface: $set_cursor"
in_traffic "wl_surface@$cursor_surface" '^-> wl_surface@[0-9]*\.attach(wl_buffer@' || fail "the cursor's surface got no buffer"
in_traffic "wl_surface@$cursor_surface" '^-> wl_surface@[0-9]*\.commit()' || fail "the cursor's surface was never committed"
cursor_buffer=$(traffic wl_shm_pool | awk '/\.create_buffer\(new id wl_buffer@[0-9]+, [0-9]+, 24, 24,/ && !found { print; found = 1 }')
[[ -n "$cursor_buffer" ]] || fail "no 24 x 24 cursor image (XCURSOR_SIZE unset) among the buffers made"
echo "the pointer over the box: $set_cursor, a 24 x 24 image on wl_surface@$cursor_surface"

# --- the focused output goes: both come back on the other one
unplug_second_output
wait_until '(($(strips_on X11-1 left) == 1))' 20 "the strip did not come to X11-1 when X11-2 went"
echo "X11-2 unplugged: $(traffic wl_registry | grep 'global_remove' | tr '\n' ' ')and the strip on X11-1"
box=$(box_on X11-1 left_alone)
[[ -n "$box" ]] || fail "the box did not come to X11-1's centre when X11-2 went"
read -r x y w h <<<"$box"
echo "the box: $w x $h at $x,$y on X11-1"
running || fail "the program ended when its output went"

click $((x + w / 2)) $((y + h - 12 - 13))
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after a click on OK"
echo "PASS: the strip and the box on the output in use, and the pointer's arrow, on sway"
