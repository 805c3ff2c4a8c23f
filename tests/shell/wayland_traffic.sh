#!/bin/bash
# The reading of the program's Wayland traffic (tests/wayland/traffic.bash)
# gives one form from both of libwayland's ways of writing it: the same
# messages as 1.21 and as 1.23 write them (each form's first lines as these
# versions wrote them), mixed with the program's own lines, read alike.
set -euo pipefail
source "$(dirname "$0")/../wayland/traffic.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

cat >"$work/1.21" <<'TRAFFIC'
[ 837596.146]  -> wl_display@1.get_registry(new id wl_registry@2)
[ 837596.156]  -> wl_display@1.sync(new id wl_callback@3)
[ 837596.268] wl_display@1.delete_id(3)
[ 837596.276] wl_registry@2.global(1, "wl_compositor", 4)
[ 837596.279]  -> wl_registry@2.bind(1, "wl_compositor", 4, new id [unknown]@4)
Vigia-pausa: a line of the program's own, wl_surface#9.commit() quoted
[ 837600.001]  -> zwlr_layer_shell_v1@9.get_layer_surface(new id zwlr_layer_surface_v1@12, wl_surface@11, nil, 2, "vigia-pausa")
[ 837600.010] zwlr_layer_surface_v1@12.configure(2, 262, 21)
[ 837600.020]  -> zwlr_layer_surface_v1@12.ack_configure(2)
[ 837600.030] wl_pointer@15.enter(30, wl_surface@11, 10.00000000, 5.00000000)
[ 837600.040]  -> wl_pointer@15.set_cursor(30, wl_surface@16, 1, 1)
[ 837600.050] discarded wl_callback@17.done(31)
[1837600.060]  -> wl_surface@11.attach(wl_buffer@18, 0, 0)
TRAFFIC
cat >"$work/1.23" <<'TRAFFIC'
[ 822186.476] {Default Queue}  -> wl_display#1.get_registry(new id wl_registry#2)
[ 822186.515] {Default Queue}  -> wl_display#1.sync(new id wl_callback#3)
[ 822186.630] {Display Queue} wl_display#1.delete_id(3)
[ 822186.639] {Default Queue} wl_registry#2.global(1, "wl_compositor", 4)
[ 822186.651] {Default Queue}  -> wl_registry#2.bind(1, "wl_compositor", 4, new id [unknown]#4)
Vigia-pausa: a line of the program's own, wl_surface#9.commit() quoted
[ 822190.001] {Default Queue}  -> zwlr_layer_shell_v1#9.get_layer_surface(new id zwlr_layer_surface_v1#12, wl_surface#11, nil, 2, "vigia-pausa")
[ 822190.010] {Default Queue} zwlr_layer_surface_v1#12.configure(2, 262, 21)
[ 822190.020] {Default Queue}  -> zwlr_layer_surface_v1#12.ack_configure(2)
[ 822190.030] {Default Queue} wl_pointer#15.enter(30, wl_surface#11, 10.00000000, 5.00000000)
[ 822190.040] {Default Queue}  -> wl_pointer#15.set_cursor(30, wl_surface#16, 1, 1)
[ 822190.050] {Default Queue} discarded wl_callback#17.done(31)
[1822190.060] {Default Queue}  -> wl_surface#11.attach(wl_buffer#18, 0, 0)
TRAFFIC
expected='-> wl_display@1.get_registry(new id wl_registry@2)
-> wl_display@1.sync(new id wl_callback@3)
wl_display@1.delete_id(3)
wl_registry@2.global(1, "wl_compositor", 4)
-> wl_registry@2.bind(1, "wl_compositor", 4, new id [unknown]@4)
-> zwlr_layer_shell_v1@9.get_layer_surface(new id zwlr_layer_surface_v1@12, wl_surface@11, nil, 2, "vigia-pausa")
zwlr_layer_surface_v1@12.configure(2, 262, 21)
-> zwlr_layer_surface_v1@12.ack_configure(2)
wl_pointer@15.enter(30, wl_surface@11, 10.00000000, 5.00000000)
-> wl_pointer@15.set_cursor(30, wl_surface@16, 1, 1)
-> wl_surface@11.attach(wl_buffer@18, 0, 0)'

for version in 1.21 1.23; do
    read=$(wayland_traffic "$work/$version")
    [[ "$read" == "$expected" ]] || fail "libwayland $version's traffic read as:"$'\n'"$read"$'\n'"--- differs from:"$'\n'"$(diff <(echo "$expected") <(echo "$read") || true)"

    # One object's messages, and one interface's, from the default file.
    cp "$work/$version" "$work/program.err"
    [[ "$(traffic zwlr_layer_surface_v1@12)" == $'zwlr_layer_surface_v1@12.configure(2, 262, 21)\n-> zwlr_layer_surface_v1@12.ack_configure(2)' ]] ||
        fail "libwayland $version: the layer surface's messages: $(traffic zwlr_layer_surface_v1@12)"
    [[ "$(traffic wl_pointer | wc -l)" == 2 && -z "$(traffic wl_surface@1)" && -z "$(traffic wl_callback)" ]] ||
        fail "libwayland $version: the pointer's messages: $(traffic wl_pointer); wl_surface@1's: $(traffic wl_surface@1); the callbacks': $(traffic wl_callback)"
    in_traffic wl_pointer '^-> wl_pointer@[0-9]*\.set_cursor(30, wl_surface@16,' ||
        fail "libwayland $version: the cursor's request is not found"
    ! in_traffic wl_seat . || fail "libwayland $version: a seat's message found where there is none"
    echo "libwayland $version: read alike"
done

# Long traffic after the message looked for: found all the same (a reader
# that stops at the first match would leave its writer to die of SIGPIPE).
{
    echo '[ 837600.060]  -> wl_surface@11.attach(wl_buffer@18, 0, 0)'
    for frame in $(seq 3000); do echo "[ 837600.070]  -> wl_surface@11.damage_buffer(0, 0, 262, $frame)"; done
} >"$work/program.err"
in_traffic wl_surface@11 '\.attach(wl_buffer@18,' || fail "a request followed by long traffic is not found"
echo "found ahead of $(wc -c <"$work/program.err") bytes of traffic"
echo PASS
