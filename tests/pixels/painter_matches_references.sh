#!/usr/bin/env bash
# The painter (ui/paint/, through the painters in tools/) draws the
# program's look byte for byte as the reference pictures hold it
# (tests/references/), without a display: the strip with each of its
# captions, each box's body (raised, pressed, focused; the start-up box; the
# error box at 96 and 120 pixels per inch), and the strip under each font
# configuration. Every picture that differs is named, and kept.
set -euo pipefail
build_dir=$(cd "${1:?usage: $0 BUILD-DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
source "$(dirname "$0")/../references/lib.bash"

paint_strip="$build_dir/tests/paint_strip"
paint_box="$build_dir/tests/paint_box"
[[ -x "$paint_strip" && -x "$paint_box" ]] || fail "the painters are not built in $build_dir"
kept="${TMPDIR:-/tmp}/painter_mismatches"
differing=()

# Holds a painted picture against a reference: the names of those that
# differ are gathered, and both pictures kept.
against_reference() { # PAINTED REFERENCE NAME
    same_picture "$1" "$2" 2> "$work/difference" && return 0
    differing+=("$3 ($(cat "$work/difference"))")
    mkdir -p "$kept"
    cp "$1" "$kept/${3//[^A-Za-z0-9.-]/_}.painted.ppm"
    cp "$2" "$kept/${3//[^A-Za-z0-9.-]/_}.reference.ppm"
}

# The strip with each caption.
cut_sheet strip "$work/strip"
[[ "${reference_names[*]}" == "${strip_captions[*]}" ]] || fail "the strip sheet does not hold the captions in their order"
mkdir "$work/painted"
"$paint_strip" 1 "$work/painted" "${strip_captions[@]}" || fail "the painter failed"
for i in "${!strip_captions[@]}"; do
    against_reference "$work/painted/$((i + 1)).ppm" "$work/strip/$((i + 1)).ppm" "strip ${strip_captions[i]}"
done

# Each box's body: what the X server has of the box, inside its frame.
cut_sheet boxes "$work/boxes"
[[ "${reference_names[*]}" == "${box_names[*]}" ]] || fail "the box sheet holds ${reference_names[*]}, not ${box_names[*]}"
for name in "${box_names[@]}"; do
    box_arguments_for "$name"
    body=$("$paint_box" "${box_arguments[0]}" 1 "${box_arguments[1]}" "$work/box.ppm" "${box_arguments[@]:2}") ||
        fail "the painter failed on the $name box"
    read -r left top width height <<<"$body"
    convert "$work/box.ppm" -crop "${width}x${height}+${left}+${top}" +repage "$work/body.ppm"
    against_reference "$work/body.ppm" "$work/boxes/$(reference_number "$name").ppm" "box $name"
done

# The strip under each font configuration.
cut_sheet font_settings "$work/fonts"
[[ "${reference_names[*]}" == "${font_configurations[*]}" ]] || fail "the font settings sheet does not hold the configurations in their order"
for configuration in "${font_configurations[@]}"; do
    font_configuration "$work/fonts.conf" "$configuration"
    rm -rf "$work/painted"
    mkdir "$work/painted"
    FONTCONFIG_FILE="$work/fonts.conf" "$paint_strip" 1 "$work/painted" "$counting_caption" || fail "the painter failed"
    against_reference "$work/painted/1.ppm" "$work/fonts/$(reference_number "$configuration").ppm" "fonts $configuration"
done

if ((${#differing[@]})); then
    printf '  %s\n' "${differing[@]}" >&2
    fail "${#differing[@]} painted pictures differ from their references (both kept in $kept)"
fi
echo "PASS: ${#strip_captions[@]} strips, ${#box_names[@]} boxes and ${#font_configurations[@]} font configurations painted as their references"
