# The hour's box on a layer-shell compositor whose seat is driven from its
# private Xvfb (start_sway, start_labwc), sourced by a script that names the
# compositor: click_then_key COMPOSITOR.
#
# A user types in a terminal (foot) that has the keyboard, the pointer
# resting at the screen's centre, where the box will open. At the hour (the
# clock 360 times faster) the box opens under the pointer without taking the
# keyboard: lines typed as it opens, and once it is drawn, reach the
# terminal and the box stays open. One click into its text, away from OK,
# then Enter, Space or Escape (one run each) ends the program with exit
# code 0 within 3 s.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

click_then_key() { # COMPOSITOR
    "start_$1"
    start_nested_terminal
    sleep 0.5
    nested_type_line ready
    nested_pointer_to $((screen_width / 2)) $((screen_height / 2))

    # The box's layer surface and the size the compositor configured it at,
    # from the program's traffic ("iface@id" or "iface#id", by the
    # library's version).
    box_size() {
        local box
        box=$(sed -n 's/.*get_layer_surface(new id zwlr_layer_surface_v1[@#]\([0-9]*\), .*"vigia-pausa-box")$/\1/p' "$work/program.err" | tail -n 1)
        [[ -n "$box" ]] && sed -n "s/.*zwlr_layer_surface_v1[@#]$box\\.configure([0-9]*, \\([0-9]*\\), \\([0-9]*\\))\$/\\1 \\2/p" "$work/program.err" | tail -n 1
    }
    local key run=0 log="$home/state/vigia.ini" w h x y
    for key in Return space Escape; do
        run=$((run + 1))
        rm -f "$log"
        run_program TZ=UTC WAYLAND_DEBUG=1 LD_PRELOAD="$faketime_library" FAKETIME="@2031-06-19 08:00:00 x360"
        wait_until '[[ -s "$log" ]]' 40 "no log line within 40 s (run $run)"
        nested_type_line opening$run
        wait_until '[[ -n "$(box_size)" ]]' 10 "$1 did not configure a box after the hour (run $run)"
        read -r w h <<<"$(box_size)"
        x=$(((screen_width - w) / 2)) y=$(((screen_height - h) / 2))
        sleep 0.5 # drawn
        nested_type_line open$run
        running || fail "Enter typed in the terminal answered the box (run $run)"
        echo "run $run: the box, $w x $h at $x,$y, left the typing in the terminal"

        # Into the text: midway down the part above OK (12 pixels of
        # margin under a 26-pixel button).
        nested_click $((x + w / 2)) $((y + (h - 12 - 26) / 2))
        sleep 0.3
        running || fail "a click into the box's text answered it (run $run)"
        nested_keys "$key"
        wait_for_exit 3
        ((exit_code == 0)) || fail "exit code $exit_code after a click into the box and $key (run $run)"
        echo "run $run: one click into the box, then $key: exit code 0"
    done
    echo "PASS: one click then a key answers the box on $1; typing elsewhere never does"
}
