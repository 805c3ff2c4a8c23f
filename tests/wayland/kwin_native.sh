#!/usr/bin/env bash
# On KWin without XWayland (kwin_wayland in a window on a private Xvfb; no
# screen copy: what the program asked for and what KWin answered, from its own
# Wayland traffic): the program starts natively, its strip a 262 x 21 layer
# surface on the top layer without the keyboard, moved by margins, each of
# KWin's configures acknowledged; at the hour (the clock 360 times faster)
# the log line is written and a box opens as a layer surface above, which
# KWin configures and the program draws, and a click on its OK ends the
# program with exit code 0. When KWin ends, the program ends with exit code 1.
#
# The click comes through the X server KWin runs on, whose pointer is KWin's
# seat's.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

start_kwin nested
run_program WAYLAND_DEBUG=1 TZ=UTC LD_PRELOAD="$faketime_library" FAKETIME="@2031-06-19 08:00:00 x360"

# The layer surfaces the program asked for: "OBJECT LAYER KEYBOARD WIDTH HEIGHT",
# in the order they were made.
layer_surfaces() {
    wayland_traffic | awk '
        match($0, /get_layer_surface\(new id zwlr_layer_surface_v1@[0-9]+, [^,]*, [^,]*, [0-9]+/) {
            split(substr($0, RSTART, RLENGTH), f, /[@, ]+/)
            id = f[4]; order[++n] = id; layer[id] = f[length(f)] }
        match($0, /zwlr_layer_surface_v1@[0-9]+\.set_size\([0-9]+, [0-9]+\)/) {
            split(substr($0, RSTART, RLENGTH), f, /[@.(), ]+/); size[f[2]] = f[4] " " f[5] }
        match($0, /zwlr_layer_surface_v1@[0-9]+\.set_keyboard_interactivity\([0-9]+\)/) {
            split(substr($0, RSTART, RLENGTH), f, /[@.()]+/); keyboard[f[2]] = f[4] }
        END { for (i = 1; i <= n; i++) print order[i], layer[order[i]], keyboard[order[i]], size[order[i]] }'
}

wait_until 'layer_surfaces | grep -q " 262 21$"' 20 "no 262 x 21 layer surface from the program"
strip_object=$(layer_surfaces | awk '$4 == 262 && $5 == 21 { print $1; exit }')
read -r _ layer keyboard _ < <(layer_surfaces | grep "^$strip_object ")
echo "the strip: zwlr_layer_surface_v1@$strip_object on layer $layer, keyboard interactivity $keyboard"
((layer == 2)) || fail "the strip is on layer $layer, not the top layer (2)"
((keyboard == 0)) || fail "the strip asks for the keyboard ($keyboard)"
in_traffic wl_seat '\.capabilities(1)' && echo "KWin's seat: a keyboard, no pointer"

# --- the strip moves: margins in ten-pixel steps, every configure acknowledged
sleep 2
margins=$(traffic "zwlr_layer_surface_v1@$strip_object" | sed -n 's/^-> [^.]*\.set_margin(\(.*\))$/\1/p')
echo "margins (top, right, bottom, left) sent in 2 s at 360 times the pace: $(sort -u <<<"$margins" | wc -l) different, the last $(tail -n 1 <<<"$margins")"
(($(sort -u <<<"$margins" | wc -l) >= 5)) || fail "the strip's margins hardly changed: $(tr '\n' ';' <<<"$margins")"
awk -F', ' '{ for (i = 1; i <= 4; i++) if ($i % 10) { print; exit 1 } }' <<<"$margins" >/dev/null ||
    fail "a margin off the ten-pixel grid: $(awk -F', ' '{ for (i = 1; i <= 4; i++) if ($i % 10) { print; exit } }' <<<"$margins")"
unacknowledged() {
    traffic zwlr_layer_surface_v1 | awk '
        match($0, /^zwlr_layer_surface_v1@[0-9]+\.configure\([0-9]+/) { split(substr($0, 1, RLENGTH), f, /[@.(]/); due[f[2] " " f[4]] = 1 }
        match($0, /^-> zwlr_layer_surface_v1@[0-9]+\.ack_configure\([0-9]+/) { split(substr($0, 4, RLENGTH - 3), f, /[@.(]/); delete due[f[2] " " f[4]] }
        END { for (k in due) print k }'
}

# --- the hour: the log line, and a box on the top layer that KWin configures
log="$home/state/vigia.ini"
wait_until '[[ -s "$log" ]]' 30 "no log line within 30 s"
echo "the log: $(tr -d '\r' <"$log")"
wait_until '(($(layer_surfaces | wc -l) > $(layer_surfaces | grep -n "^$strip_object " | cut -d: -f1)))' 10 "no box's layer surface after the hour"
read -r box_object layer keyboard width height < <(layer_surfaces | tail -n 1)
echo "the box: zwlr_layer_surface_v1@$box_object on layer $layer, keyboard interactivity $keyboard, asked for $width x $height"
((layer == 2)) || fail "the box is on layer $layer, not the top layer (2)"
((keyboard == 0)) || fail "the box asks for the keyboard ($keyboard); KWin's layer shell has no on-demand mode"
wait_until 'in_traffic "zwlr_layer_surface_v1@$box_object" "^zwlr_layer_surface_v1@[0-9]*\.configure("' 10 "KWin did not configure the box"
echo "KWin configured the box: $(traffic "zwlr_layer_surface_v1@$box_object" | grep -m 1 '\.configure(')"
sleep 1
[[ -z "$(unacknowledged)" ]] || fail "configures never acknowledged (object serial): $(unacknowledged | tr '\n' ';')"
box_surface=$(traffic zwlr_layer_shell_v1 | sed -n "s/.*get_layer_surface(new id zwlr_layer_surface_v1@$box_object, wl_surface@\([0-9]*\),.*/\1/p" | tail -n 1)
in_traffic "wl_surface@$box_surface" '^-> wl_surface@[0-9]*\.attach(wl_buffer' || fail "the box was never drawn"
running || fail "the program ended with the box open"

# --- a click on OK (centred at the bottom of the box, which is centred on
# the output: 12 pixels of margin under a 26-pixel button)
read -r width height < <(traffic "zwlr_layer_surface_v1@$box_object" | sed -n 's/^zwlr_layer_surface_v1@[0-9]*\.configure([0-9]*, \([0-9]*\), \([0-9]*\))$/\1 \2/p' | tail -n 1)
click_on_kwin $(((screen_width - width) / 2 + width / 2)) $(((screen_height - height) / 2 + height - 12 - 13))
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after a click on OK"
echo "a click on OK: exit code 0; the program saw $(traffic wl_pointer | grep -c '^wl_pointer@[0-9]*\.button(') button events"

# --- KWin ends
run_program WAYLAND_DEBUG=1
wait_until 'layer_surfaces | grep -q " 262 21$"' 20 "no strip from the program started again"
kill -TERM -- "-$compositor_group"
wait_for_exit 20
((exit_code == 1)) || fail "exit code $exit_code when KWin ended, not 1"
echo "KWin ended: exit code 1, $(grep -v '^\[' "$work/program.err" | tail -n 1)"
echo "PASS: the program on KWin without XWayland"
