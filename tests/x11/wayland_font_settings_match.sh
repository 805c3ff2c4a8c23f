#!/usr/bin/env bash
# The Wayland desktop's text follows the font settings a user makes in
# fontconfig as the X desktop's does: under each configuration (full or no
# hinting, hinting off, no antialiasing, subpixels in each order, a subpixel
# filter, forced autohinting), the real program's strip on Xvfb, its clock
# a hundred times slower so "Contando..." stays, is pixel for pixel the
# strip the Wayland desktop's canvas paints under the same configuration.
# And with DejaVu Sans the only face (neither the stored face nor one with
# its metrics installed), the family both desktops fall back on draws the
# same strip, laid out for that face's larger text.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/painted.bash"

paint_strip="$build_dir/tests/paint_strip"
[[ -x "$paint_strip" ]] || fail "the painter $paint_strip is not built"

# Each configuration: settings NAME:TYPE:VALUE, separated by spaces.
configurations=(
    "hintstyle:const:hintfull"
    "hintstyle:const:hintnone"
    "hinting:bool:false"
    "antialias:bool:false"
    "rgba:const:rgb"
    "rgba:const:vbgr hintstyle:const:hintfull"
    "rgba:const:bgr lcdfilter:const:lcdlight"
    "autohint:bool:true"
)

# Paints the strip under $work/fonts.conf into $work/painted/1.ppm.
paint() {
    rm -rf "$work/painted"
    mkdir "$work/painted"
    FONTCONFIG_FILE="$work/fonts.conf" "$paint_strip" 1 "$work/painted" "Contando..." || fail "the painter failed"
}
# The real program under $work/fonts.conf shows the painted strip.
shows_the_painted_strip() { # LABEL
    start_program -- XDG_STATE_HOME="$work/state" FONTCONFIG_FILE="$work/fonts.conf" \
        LD_PRELOAD="$faketime_library" FAKETIME="+0 x0.01"
    shows_painted "$(strip_window)" "$work/painted/1.ppm" "strip with $1"
    kill -TERM "$program_pid"
    wait_for_exit 20
    echo "ok: $1"
}

start_xvfb
for configuration in "${configurations[@]}"; do
    settings=
    for setting in $configuration; do
        IFS=: read -r name type value <<<"$setting"
        settings+="  <match target=\"pattern\"><edit name=\"$name\" mode=\"assign\"><$type>$value</$type></edit></match>"$'\n'
    done
    cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
$settings</fontconfig>
CONF
    chmod 0644 "$work/fonts.conf"
    paint
    shows_the_painted_strip "$configuration"
done
dejavu_only_fonts "$work/fonts.conf"
paint
[[ "$(head -c 20 "$work/painted/1.ppm" | sed -n 2p)" == "282 23" ]] || fail "the painted DejaVu strip is not 282 x 23"
shows_the_painted_strip "DejaVu Sans the only face"
echo "PASS: the strip under ${#configurations[@]} font configurations, and with DejaVu Sans the only face, is the painted one"
