#!/usr/bin/env bash
# On KWin without XWayland at output scale 1.5 (which tells each surface its
# fractional scale, and offers viewports): the strip, 262 x 21 logical
# pixels, is drawn into a buffer of exactly 393 x 32 pixels (262 x 21 times
# 1.5, to the nearest pixel) at buffer scale 1, and shown at 262 x 21
# through its viewport; not into a buffer at scale 2 for KWin to shrink.
# At the hour (the clock 360 times faster, in a second run) the box is
# drawn the same way: a buffer of its logical size times 1.5, shown at its
# logical size.
#
# KWin has no screen copy, so what the program committed is read from its
# own Wayland traffic, and the pixels judged on the painter's pictures of
# the strip and the box at that scale (tests/pixels/tools/paint_strip and
# paint_box, the same code): a buffer of the same size, and text as sharp as
# at scale 1. Sharpness is the share of the ink (pixels darker than the
# ground: the strip's text and clock, the text and the button below the
# box's caption) that is dark (below a quarter of white): hinted glyphs
# drawn at their own size keep it; a picture at scale 2 shrunk to 1.5, as a
# compositor does, loses much of it.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/../references/lib.bash"

paint_strip="$build_dir/tests/paint_strip"
paint_box="$build_dir/tests/paint_box"
[[ -x "$paint_strip" && -x "$paint_box" ]] || fail "the painters are not built in $build_dir"
need convert

start_kwin scale=1.5

# The surface of the layer surface of this namespace, the latest: its
# wl_surface id.
layer_surface_of() { # NAMESPACE
    traffic zwlr_layer_shell_v1 |
        sed -n "s/.*get_layer_surface(new id zwlr_layer_surface_v1@[0-9]*, wl_surface@\([0-9]*\), [^,]*, [0-9]*, \"$1\")$/\1/p" | tail -n 1
}
# Each buffer attached to this surface: "WIDTH HEIGHT", the buffers' sizes
# from their creation.
attached_buffers() { # SURFACE-ID
    wayland_traffic | awk -v surface="wl_surface@$1.attach(" '
        match($0, /create_buffer\(new id wl_buffer@[0-9]+, [0-9]+, [0-9]+, [0-9]+/) {
            split(substr($0, RSTART, RLENGTH), f, /[@, ]+/); size[f[4]] = f[6] " " f[7] }
        index($0, surface) && match($0, /attach\(wl_buffer@[0-9]+/) {
            split(substr($0, RSTART, RLENGTH), f, /@/); print size[f[2]] }'
}
buffer_counts() { # SURFACE-ID: "WIDTH x HEIGHT (HOW MANY), ..."
    attached_buffers "$1" | sort | uniq -c | awk '{ printf "%s x %s (%d), ", $2, $3, $1 }'
}
# NAME's surface (SURFACE-ID) told the scale 1.5, drawn into buffers of
# exactly BUFFER-WIDTH x BUFFER-HEIGHT at buffer scale 1, and shown at
# WIDTH x HEIGHT through its viewport.
check_drawn_at_1_5() { # NAME SURFACE-ID WIDTH HEIGHT BUFFER-WIDTH BUFFER-HEIGHT
    local name=$1 surface=$2 buffer="$5 $6" fractional viewport destinations deadline
    fractional=$(traffic wp_fractional_scale_manager_v1 | sed -n "s/.*get_fractional_scale(new id wp_fractional_scale_v1@\([0-9]*\), wl_surface@$surface)$/\1/p" | tail -n 1)
    viewport=$(traffic wp_viewporter | sed -n "s/.*get_viewport(new id wp_viewport@\([0-9]*\), wl_surface@$surface)$/\1/p" | tail -n 1)
    [[ -n "$fractional" && -n "$viewport" ]] || fail "the $name's surface (wl_surface@$surface) has no fractional scale or no viewport"
    wait_until 'in_traffic "wp_fractional_scale_v1@$fractional" "preferred_scale(180)"' 20 "KWin did not tell the $name the scale 1.5 (180/120)"
    echo "KWin told the $name's surface: $(traffic "wp_fractional_scale_v1@$fractional" | tr '\n' ' ')"
    # 20 s by the clock: a program that draws without end makes its traffic
    # slow to read.
    deadline=$((SECONDS + 20))
    until attached_buffers "$surface" | grep -x "$buffer" >/dev/null; do
        ((SECONDS < deadline)) || fail "no $5 x $6 buffer on the $name within 20 s of the scale 1.5 told: $(buffer_counts "$surface")"
        sleep 0.1
    done
    echo "buffers attached to the $name: $(buffer_counts "$surface")"
    destinations=$(traffic "wp_viewport@$viewport" | sed -n 's/^-> wp_viewport@[0-9]*\.set_destination(\(.*\))$/\1/p' | sort -u)
    [[ "$destinations" == "$3, $4" ]] || fail "the $name's viewport is not shown at $3 x $4: $destinations"
    if in_traffic "wl_surface@$surface" 'set_buffer_scale([02-9]'; then
        fail "the $name's buffer scale is not 1: $(traffic "wl_surface@$surface" | grep set_buffer_scale | sort -u)"
    fi
    echo "the $name's viewport: shown at $3 x $4; buffer scale 1"
}

# "INK DARK" of a picture, or of a part of it ("WIDTHxHEIGHT+LEFT+TOP"):
# pixels darker than the ground (grey level GROUND) by more than a sixteenth
# of white, and of them those below a quarter of white.
ink_and_dark() { # PPM GROUND [PART]
    convert "$1" ${3:+-crop "$3" +repage} -colorspace gray -depth 8 -compress none pgm:- |
        awk -v ink_below=$(($2 - 16)) 'NR > 3 { for (i = 1; i <= NF; i++) if ($i < ink_below) { ink++; if ($i < 64) dark++ } }
            END { print ink + 0, dark + 0 }'
}
dark_share() { # PPM GROUND [PART]: per thousand of the ink
    local ink dark
    read -r ink dark < <(ink_and_dark "$@")
    ((ink > 0)) || fail "no ink on $1${3:+ in $3}"
    echo $((dark * 1000 / ink))
}
picture_size() { # PPM: "WIDTH HEIGHT"
    identify -format '%w %h\n' "$1"
}
# The painter's NAME at 1.5 (FOLDER/1.5.ppm), beside its pictures at 1 and
# at 2 shrunk to 1.5 (FOLDER/1.ppm, FOLDER/2.ppm), on a ground of grey level
# GROUND, whole or their text's part (at 1, and at 1.5 for both pictures of
# that size): as sharp as at 1, and the measure tells a shrunk picture from
# it.
check_sharp() { # NAME FOLDER GROUND [PART-AT-1 PART-AT-1.5]
    local at_1 at_1_5 shrunk
    convert "$2/2.ppm" -filter Triangle -resize "$(picture_size "$2/1.5.ppm" | tr ' ' x)!" "$2/shrunk.ppm"
    at_1=$(dark_share "$2/1.ppm" "$3" ${4:+"$4"})
    at_1_5=$(dark_share "$2/1.5.ppm" "$3" ${5:+"$5"})
    shrunk=$(dark_share "$2/shrunk.ppm" "$3" ${5:+"$5"})
    echo "dark share of the $1's ink (per thousand): scale 1 $at_1, drawn at 1.5 $at_1_5, drawn at 2 and shrunk to 1.5 $shrunk"
    ((at_1_5 * 10 >= at_1 * 9)) || fail "the $1 drawn at 1.5 is softer than at scale 1 ($at_1_5 against $at_1 per thousand)"
    ((shrunk * 4 < at_1_5 * 3)) || fail "the measure does not tell a shrunk $1 ($shrunk) from a sharp one ($at_1_5)"
}

# --- the strip. Time runs a hundred times slower: the strip stays at
# "Contando..." while it is looked at.
run_program WAYLAND_DEBUG=1 LD_PRELOAD="$faketime_library" FAKETIME="+0 x0.01"
wait_until '[[ -n "$(layer_surface_of vigia-pausa)" ]]' 20 "no strip's layer surface"
mkdir -p "$work/strip"
for each in 1 1.5 2; do
    mkdir -p "$work/strip/$each"
    "$paint_strip" "$each" "$work/strip/$each" "$counting_caption" || fail "the painter failed at scale $each"
    mv "$work/strip/$each/1.ppm" "$work/strip/$each.ppm"
done
[[ "$(picture_size "$work/strip/1.ppm")" == "262 21" && "$(picture_size "$work/strip/1.5.ppm")" == "393 32" ]] ||
    fail "the painter's strip is $(picture_size "$work/strip/1.ppm") at 1 and $(picture_size "$work/strip/1.5.ppm") at 1.5, not 262 21 and 393 32"
check_drawn_at_1_5 strip "$(layer_surface_of vigia-pausa)" 262 21 393 32
check_sharp strip "$work/strip" 240
kill -TERM "$program_pid"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM"

# --- the box at the hour, as it opens
run_program WAYLAND_DEBUG=1 LD_PRELOAD="$faketime_library" FAKETIME="+0 x360"
wait_until '[[ -n "$(layer_surface_of vigia-pausa-box)" ]]' 30 "no box's layer surface at the hour"
mkdir -p "$work/box"
declare -A body # the box's body, below its caption, at each scale
for each in 1 1.5 2; do
    read -r left top width height < <("$paint_box" 96 "$each" up "$work/box/$each.ppm" "$reminder_caption" "$reminder_text") ||
        fail "the painter failed on the box at scale $each"
    body[$each]="${width}x$height+$left+$top"
done
read -r width height < <(picture_size "$work/box/1.ppm")
read -r buffer_width buffer_height < <(picture_size "$work/box/1.5.ppm")
check_drawn_at_1_5 box "$(layer_surface_of vigia-pausa-box)" "$width" "$height" "$buffer_width" "$buffer_height"
check_sharp box "$work/box" 192 "${body[1]}" "${body[1.5]}"
running || fail "the program ended with the box open"
kill -TERM "$program_pid"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM with the box open"
echo "PASS: the strip and the box at the exact fractional scale on KWin"
