#!/usr/bin/env bash
# On KWin without XWayland at output scale 1.5 (which tells each surface its
# fractional scale, and offers viewports): the strip, 262 x 21 logical
# pixels, is drawn into a buffer of exactly 393 x 32 pixels (262 x 21 times
# 1.5, to the nearest pixel) at buffer scale 1, and shown at 262 x 21
# through its viewport; not into a buffer at scale 2 for KWin to shrink.
#
# KWin has no screen copy, so what the program committed is read from its
# own Wayland traffic, and the pixels judged on the painter's picture of
# the strip at that scale (tests/pixels/tools/paint_strip, the same code):
# a buffer of the same size, and text as sharp as at scale 1. Sharpness is
# the share of the text's and the clock's ink (pixels darker than the
# ground) that is dark (below a quarter of white): hinted glyphs drawn at
# their own size keep it; a picture at scale 2 shrunk to 1.5, as a
# compositor does, loses much of it.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

paint_strip="$build_dir/tests/paint_strip"
[[ -x "$paint_strip" ]] || fail "the painter $paint_strip is not built"
need convert

start_kwin scale=1.5
# Time runs a hundred times slower: the strip stays at "Contando..." while
# it is looked at.
run_program WAYLAND_DEBUG=1 LD_PRELOAD="$faketime_library" FAKETIME="+0 x0.01"

# The strip's surface, and what came of it.
strip_layer='get_layer_surface(new id zwlr_layer_surface_v1@[0-9]*, wl_surface@\([0-9]*\), [^,]*, 2, "vigia-pausa")'
wait_until 'in_traffic zwlr_layer_shell_v1 "$strip_layer"' 20 "no strip's layer surface"
strip_surface=$(traffic zwlr_layer_shell_v1 | sed -n "s/.*$strip_layer$/\1/p" | sed -n 1p)
fractional=$(traffic wp_fractional_scale_manager_v1 | sed -n "s/.*get_fractional_scale(new id wp_fractional_scale_v1@\([0-9]*\), wl_surface@$strip_surface)$/\1/p" | sed -n 1p)
viewport=$(traffic wp_viewporter | sed -n "s/.*get_viewport(new id wp_viewport@\([0-9]*\), wl_surface@$strip_surface)$/\1/p" | sed -n 1p)
[[ -n "$fractional" && -n "$viewport" ]] || fail "the strip's surface (wl_surface@$strip_surface) has no fractional scale or no viewport"
wait_until 'in_traffic "wp_fractional_scale_v1@$fractional" "preferred_scale(180)"' 20 "KWin did not tell the strip the scale 1.5 (180/120)"
echo "KWin told the strip's surface: $(traffic "wp_fractional_scale_v1@$fractional" | tr '\n' ' ')"

# Each buffer attached to the strip's surface: "WIDTH HEIGHT", the buffers'
# sizes from their creation.
strip_buffers() {
    wayland_traffic | awk -v surface="wl_surface@$strip_surface.attach(" '
        match($0, /create_buffer\(new id wl_buffer@[0-9]+, [0-9]+, [0-9]+, [0-9]+/) {
            split(substr($0, RSTART, RLENGTH), f, /[@, ]+/); size[f[4]] = f[6] " " f[7] }
        index($0, surface) && match($0, /attach\(wl_buffer@[0-9]+/) {
            split(substr($0, RSTART, RLENGTH), f, /@/); print size[f[2]] }'
}
wait_until 'strip_buffers | grep -qx "393 32"' 20 "no 393 x 32 buffer on the strip after the scale 1.5 was told: $(strip_buffers | sort -u | tr '\n' ';')"
echo "buffers attached to the strip: $(strip_buffers | sort | uniq -c | awk '{ printf "%s x %s (%d), ", $2, $3, $1 }')"
destinations=$(traffic "wp_viewport@$viewport" | sed -n 's/^-> wp_viewport@[0-9]*\.set_destination(\(.*\))$/\1/p' | sort -u)
[[ "$destinations" == "262, 21" ]] || fail "the strip's viewport is not shown at 262 x 21: $destinations"
if in_traffic "wl_surface@$strip_surface" 'set_buffer_scale([02-9]'; then
    fail "the strip's buffer scale is not 1: $(traffic "wl_surface@$strip_surface" | grep set_buffer_scale | sort -u)"
fi
echo "the strip's viewport: shown at 262 x 21; buffer scale 1"

# --- the pixels: the painter's strip at 1.5 is what was committed, and sharp
mkdir -p "$work/painted/1" "$work/painted/1.5" "$work/painted/2"
for each in 1 1.5 2; do
    "$paint_strip" "$each" "$work/painted/$each" "Contando..." || fail "the painter failed at scale $each"
done
[[ "$(identify -format '%w %h' "$work/painted/1.5/1.ppm")" == "393 32" ]] ||
    fail "the painter's strip at 1.5 is $(identify -format '%w x %h' "$work/painted/1.5/1.ppm"), not the 393 x 32 committed"
convert "$work/painted/2/1.ppm" -filter Triangle -resize '393x32!' "$work/painted/shrunk.ppm"
# "INK DARK": pixels darker than the ground (F0F0F0), and of them those below a quarter of white.
ink_and_dark() { # PPM
    convert "$1" -colorspace gray -depth 8 -compress none pgm:- |
        awk 'NR > 3 { for (i = 1; i <= NF; i++) if ($i < 224) { ink++; if ($i < 64) dark++ } } END { print ink + 0, dark + 0 }'
}
dark_share() { # PPM: per thousand of the ink
    local ink dark
    read -r ink dark < <(ink_and_dark "$1")
    ((ink > 0)) || fail "no ink on $1"
    echo $((dark * 1000 / ink))
}
at_1=$(dark_share "$work/painted/1/1.ppm")
at_1_5=$(dark_share "$work/painted/1.5/1.ppm")
shrunk=$(dark_share "$work/painted/shrunk.ppm")
echo "dark share of the ink (per thousand): scale 1 $at_1, drawn at 1.5 $at_1_5, drawn at 2 and shrunk to 1.5 $shrunk"
((at_1_5 * 10 >= at_1 * 9)) || fail "the strip drawn at 1.5 is softer than at scale 1 ($at_1_5 against $at_1 per thousand)"
((shrunk * 4 < at_1_5 * 3)) || fail "the measure does not tell a shrunk picture ($shrunk) from a sharp one ($at_1_5)"

kill -TERM "$program_pid"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM"
echo "PASS: the strip at the exact fractional scale on KWin"
