#!/usr/bin/env bash
# The strip's text follows the font settings a user makes in fontconfig:
# under each configuration (full or no hinting, hinting off, no
# antialiasing, subpixels in each order, a subpixel filter, forced
# autohinting), the real program's strip on Xvfb, its clock a hundred times
# slower so "Contando..." stays, is pixel for pixel its reference picture
# (tests/references/font_settings.png). And with DejaVu Sans the only face
# (neither the stored face nor one with its metrics installed), the family
# the program falls back on draws its reference strip, laid out for that
# face's larger text (282 x 23).
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/looks.bash"

cut_sheet font_settings "$work/references"
checked=0
check_strip() { # CONFIGURATION STRIP
    shows_picture "$2" "$work/references/$(reference_number "$1").ppm" "strip with $1"
    checked=$((checked + 1))
    echo "ok: $1"
}

start_xvfb
show_each_font_configuration check_strip
((checked == ${#font_configurations[@]})) || fail "only $checked font configurations were checked"
echo "PASS: the strip under $((checked - 1)) font configurations, and with DejaVu Sans the only face, is its reference picture"
