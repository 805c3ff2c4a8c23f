#!/usr/bin/env bash
# The strip as first shown: at the top-left corner at its designed size, a
# borderless window with the program's title, class, task-bar entry and
# icon, the clock picture pixel for pixel and the caption "Contando...".
# Time runs a hundred times slower (libfaketime), so the first crawl step
# comes ten seconds after start and the strip can be looked at in peace.
# Then, with DejaVu Sans as the only face, the strip scales with the font.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

start_xvfb
start_program -- XDG_STATE_HOME="$work/state" LD_PRELOAD="$faketime_library" FAKETIME="+0 x0.01"
strip=$(strip_window)

geometry=$(window_geometry "$strip")
[[ "$geometry" == "0 0 262 21" ]] || fail "first shown at x y width height = $geometry, not 0 0 262 21"

# --- the window as the desktop sees it
properties=$(xprop -id "$strip")
grep -q '^WM_NAME(STRING) = "Vigia-pausa"$' <<<"$properties" || fail "title: $(grep WM_NAME <<<"$properties")"
grep -q '^_NET_WM_NAME(UTF8_STRING) = "Vigia-pausa"$' <<<"$properties" || fail "no UTF-8 title"
grep -q '^WM_CLASS(STRING) = "Vigia-pausa", "Vigia-pausa"$' <<<"$properties" || fail "class: $(grep WM_CLASS <<<"$properties")"
# Where it comes from: the machine, and the locale of its texts.
grep -qxF "WM_CLIENT_MACHINE(STRING) = \"$(hostname)\"" <<<"$properties" ||
    fail "machine: $(grep WM_CLIENT_MACHINE <<<"$properties")"
grep -Eq '^WM_LOCALE_NAME\(STRING\) = "[^"]+"$' <<<"$properties" || fail "locale: $(grep WM_LOCALE_NAME <<<"$properties")"
# Motif hints: decorations (the third field) none.
grep -Eq '^_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = 0x[0-9a-f]*[2367abef], 0x[0-9a-f]+, 0x0,' <<<"$properties" ||
    fail "the window asks for a frame: $(grep MOTIF <<<"$properties")"
grep -q 'override_redirect' <<<"$(xwininfo -id "$strip" -wm)" && fail "override-redirect: no task-bar entry"
grep -q '^WM_ICON_NAME(STRING) = "Vigia-pausa"$' <<<"$properties" || fail "icon name: $(grep WM_ICON_NAME <<<"$properties")"
grep -q '^_NET_WM_ICON_NAME(UTF8_STRING) = "Vigia-pausa"$' <<<"$properties" || fail "no UTF-8 icon name"
# The task bar's Close, and the manager's close request: WM_DELETE_WINDOW.
grep -q '^WM_PROTOCOLS(ATOM): protocols  WM_DELETE_WINDOW$' <<<"$properties" ||
    fail "the window takes no close request: $(grep WM_PROTOCOLS <<<"$properties")"
# Never the keyboard: not on appearing (a user time of 0), not ever (no input).
grep -q '^_NET_WM_USER_TIME(CARDINAL) = 0$' <<<"$properties" || fail "the window may take the keyboard on appearing"
grep -A2 '^WM_HINTS(WM_HINTS):' <<<"$properties" | grep -q 'Client accepts input or input focus: False' ||
    fail "the window takes the keyboard: $(grep -A2 '^WM_HINTS' <<<"$properties")"
# Where it was put, at its own size.
normal_hints=$(grep -A4 '^WM_NORMAL_HINTS' <<<"$properties" || true)
grep -q 'user specified location: 0, 0' <<<"$normal_hints" || fail "no place asked for: $normal_hints"
grep -q 'program specified minimum size: 262 by 21' <<<"$normal_hints" &&
    grep -q 'program specified maximum size: 262 by 21' <<<"$normal_hints" || fail "the size is not fixed: $normal_hints"
grep -Eq '_NET_WM_STATE_(SKIP_TASKBAR|ABOVE|STAYS_ON_TOP)' <<<"$properties" &&
    fail "the window is kept off the task bar or on top: $(grep _NET_WM_STATE <<<"$properties")"

# The icon: 32 x 32, the top 14 rows transparent, below them diagonal
# stripes, yellow bands seven pixels wide and black ones three.
icon=$(xprop -id "$strip" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/, /\n/g')
read -r icon_width icon_height < <(head -n 2 <<<"$icon" | paste -sd ' ')
[[ "$icon_width $icon_height" == "32 32" ]] || fail "icon is $icon_width x $icon_height"
tail -n +3 <<<"$icon" | awk '
    { a = int($1 / 16777216); rgb = $1 % 16777216; row = int((NR - 1) / 32); column = (NR - 1) % 32
      if (row < 14) { if (a != 0) { printf "icon pixel %d,%d is not transparent\n", column, row; bad = 1 } ; next }
      if (a != 255) { printf "icon pixel %d,%d is not opaque\n", column, row; bad = 1 }
      if (rgb == 16776960) colour = "y"; else if (rgb == 0) colour = "b"
      else { printf "icon pixel %d,%d has colour %06x\n", column, row, rgb; bad = 1; colour = "?" }
      colours[column, row] = colour }
    END {
      if (NR != 1024) { print "icon has " NR " pixels"; exit 1 }
      # Diagonal bands: the colour follows (x + y) or (x - y) modulo 10.
      found = 0
      for (slope = -1; slope <= 1; slope += 2) for (k = 0; k < 10; ++k) {
        same = 1
        for (row = 14; row < 32 && same; ++row) for (column = 0; column < 32; ++column) {
          phase = ((column + slope * row + k) % 10 + 10) % 10
          if (colours[column, row] != (phase < 7 ? "y" : "b")) { same = 0; break } }
        if (same) found = 1 }
      if (!found) { print "the lower rows are not diagonal bands of seven yellow and three black"; bad = 1 }
      exit bad }' || fail "the icon is not the striped one"

# --- the clock picture, pixel for pixel
source "$(dirname "$0")/clock_picture.bash"
expected=$(for row in "${clock_rows[@]}"; do
    for ((column = 0; column < 17; ++column)); do echo "#${palette[${row:column:1}]}"; done
done)
actual=$(screen_pixels 0 0 17 17)
if [[ "$actual" != "$expected" ]]; then
    diff <(awk '{ printf "%d,%d %s\n", (NR - 1) % 17, int((NR - 1) / 17), $0 }' <<<"$expected") \
         <(awk '{ printf "%d,%d %s\n", (NR - 1) % 17, int((NR - 1) / 17), $0 }' <<<"$actual") | sed -n 1,20p >&2 || true # diff ends with 1: they differ, as fail says
    fail "the clock picture differs from its grid (expected < > shown)"
fi

# --- the caption and the background around it
background="#F0F0F0"
strip_pixels=$(screen_pixels 0 0 262 21)
pixel() { sed -n "$(($2 * 262 + $1 + 1))p" <<<"$strip_pixels"; }
count_in() { # X0 Y0 X1 Y1 (inclusive): pixels that are not the background
    awk -v x0="$1" -v y0="$2" -v x1="$3" -v y1="$4" -v bg="$background" '
        { x = (NR - 1) % 262; y = int((NR - 1) / 262) }
        x >= x0 && x <= x1 && y >= y0 && y <= y1 && $0 != bg { n++ }
        END { print n + 0 }' <<<"$strip_pixels"
}
[[ "$(pixel 20 5)" == "$background" ]] || fail "the gap after the picture is $(pixel 20 5), not the window colour"
(( $(count_in 17 0 23 20) == 0 )) || fail "the gap between the picture and the caption is not all window colour"
(( $(count_in 0 17 261 20) == 0 )) || fail "the rows below the picture are not all window colour"
ink=$(count_in 24 0 90 16)
(( ink >= 60 )) || fail "only $ink pixels of text where \"Contando...\" should show"
(( $(count_in 91 0 261 20) == 0 )) || fail "something is drawn right of the caption"
# The caption's own letters: a dark "C" begins right at the label's left
# edge, and the text ends before column 84 (the font's measured width).
(( $(count_in 24 0 27 12) > 0 )) || fail "no letter at the caption's left edge"
(( $(count_in 84 0 90 16) == 0 )) || fail "the caption runs past its measured width"

# The caption's colour, the window text colour, black: every pixel of its
# letters is the window colour blended towards black (a grey, darker than the
# background), and a pixel a letter covers whole is black itself.
caption_ink() { # PIXELS STRIP-WIDTH X0 Y0 X1 Y1: what is wrong with the caption's ink, if anything
    awk -v width="$2" -v x0="$3" -v y0="$4" -v x1="$5" -v y1="$6" -v bg="$background" '
        function value(hex,    i, v) {
            for (i = 1; i <= length(hex); ++i) v = v * 16 + index("0123456789ABCDEF", toupper(substr(hex, i, 1))) - 1
            return v }
        { x = (NR - 1) % width; y = int((NR - 1) / width) }
        x < x0 || x > x1 || y < y0 || y > y1 || $0 == bg { next }
        { r = value(substr($0, 2, 2)); g = value(substr($0, 4, 2)); b = value(substr($0, 6, 2))
          if (r != g || g != b || r >= value(substr(bg, 2, 2))) { if (bad++ < 5) printf "a letter pixel %s at %d,%d; ", $0, x, y }
          if ($0 == "#000000") black++ }
        END { if (!black) print "no letter pixel is black"; else if (bad) print "" }' <<<"$1"
}
ink=$(caption_ink "$strip_pixels" 262 24 0 90 16)
[[ -z "$ink" ]] || fail "the caption is not drawn in black: $ink"

kill -TERM "$program_pid"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM"

# --- with DejaVu Sans the only face (a "0" measures 14 pixels, not 13):
# the strip and the picture's place grow by 14/13, the picture does not
dejavu_only_fonts "$work/dejavu-only.conf"
start_program -- XDG_STATE_HOME="$work/state" FONTCONFIG_FILE="$work/dejavu-only.conf" \
    LD_PRELOAD="$faketime_library" FAKETIME="+0 x0.01"
strip=$(strip_window)
geometry=$(window_geometry "$strip")
[[ "$geometry" == "0 0 282 23" ]] || fail "with DejaVu Sans: x y width height = $geometry, not 0 0 282 23"
[[ "$(screen_pixels 0 0 17 17)" == "$expected" ]] || fail "with DejaVu Sans the clock picture changed"
strip_pixels=$(screen_pixels 0 0 282 23)
scaled() { # X0 Y0 X1 Y1: pixels that are not the background, in the 282-wide strip
    awk -v x0="$1" -v y0="$2" -v x1="$3" -v y1="$4" -v bg="$background" '
        { x = (NR - 1) % 282; y = int((NR - 1) / 282) }
        x >= x0 && x <= x1 && y >= y0 && y <= y1 && $0 != bg { n++ }
        END { print n + 0 }' <<<"$strip_pixels"
}
(( $(scaled 17 0 25 22) == 0 )) || fail "with DejaVu Sans the caption does not start at column 26"
(( $(scaled 26 0 100 22) >= 60 )) || fail "with DejaVu Sans the caption does not show"
ink=$(caption_ink "$strip_pixels" 282 26 0 100 22)
[[ -z "$ink" ]] || fail "with DejaVu Sans the caption is not drawn in black: $ink"
kill -TERM "$program_pid"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM"
echo "PASS: the strip as first shown"
