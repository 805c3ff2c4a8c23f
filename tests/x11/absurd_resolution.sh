#!/usr/bin/env bash
# A mistyped desktop resolution (Xft.dpi of 5000, or of 1) or a screen that
# claims an absurd physical size (1 mm across, or 100 m) still gives a
# usable strip and box: the strip is shown, at the hour the box is shown and
# a click on its OK answers it (exit code 0), and standard error holds no
# refused request. (An hour passes in five seconds.)
set -euo pipefail
source "$(dirname "$0")/lib.bash"

reminder_title='^Já passou uma hora!$'
# The resolutions a screen is laid out for, and a box's layout at 96:
# its margin and its OK button's height.
highest_pixels_per_inch=960
lowest_pixels_per_inch=48
margin=12
button_height=26

# One setting: how to make it ("xrdb LINE" or "fbmm WxH"), the resolution
# the program is to lay out for, then the run.
check() { # HOW VALUE PIXELS-PER-INCH
    local how=$1 value=$2 ppi=$3
    start_xvfb
    case $how in
    xrdb) printf '%s\n' "$value" | xrdb -nocpp -merge ;;
    fbmm) xrandr --fbmm "$value" ;;
    esac
    start_program -- XDG_STATE_HOME="$work/state" LD_PRELOAD="$faketime_library" FAKETIME="+0 x720"
    local strip box x y w h
    strip=$(strip_window 20)
    read -r x y w h < <(window_geometry "$strip")
    ((w > 0 && h > 0)) || fail "$value: the strip is ${w}x$h"
    box=$(first_window "$reminder_title" 30)
    running || fail "$value: the program ended at the hour (exit code $(wait "$program_pid"; echo $?))"
    read -r x y w h < <(window_geometry "$box")
    echo "$value: strip shown, box ${w}x$h at $x,$y"
    # The middle of OK, laid out at the bounded resolution (the button is
    # centred, a margin above the bottom; never lower than at the lowest).
    local scaled_height=$(((button_height * ppi + 48) / 96))
    ((ppi >= lowest_pixels_per_inch)) || scaled_height=$(((button_height * lowest_pixels_per_inch + 48) / 96))
    local ok_x=$((x + w / 2)) ok_y=$((y + h - (margin * ppi + 48) / 96 - scaled_height / 2))
    ((ok_x >= 0 && ok_x < screen_width && ok_y >= 0 && ok_y < screen_height)) \
        || fail "$value: OK's middle ($ok_x,$ok_y) is off the screen"
    xdotool mousemove --sync "$ok_x" "$ok_y" click 1
    wait_for_exit 20
    ((exit_code == 0)) || fail "$value: exit code $exit_code after a click on OK"
    grep 'refused' "$work/program.err" >/dev/null && fail "$value: refused requests"
    stop_xvfb_server
    rm -rf "$work/state"
}

check xrdb 'Xft.dpi: 5000' "$highest_pixels_per_inch"
check xrdb 'Xft.dpi: 1' "$lowest_pixels_per_inch"
# Without Xft.dpi the screen's claimed size gives the resolution; an absurd
# claim is no claim, and the usual 96 stands.
check fbmm 1x1 96
check fbmm 100000x100000 96
echo "PASS: an absurd resolution gives a usable strip and box"
