#!/usr/bin/env bash
# On sway, natively (the layer shell, no XWayland), with accessibility on:
# an AT-SPI client finds the reminder box by role and name and reads its
# text; once a click into the box gives it the keyboard, the client finds
# it active with its OK focused, and presses OK through its action, which
# ends the program with exit code 0. The session bus, the accessibility bus
# and the client run as the session's user.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/../x11/accessibility.bash"

start_sway
start_accessibility true "${unprivileged[@]}" env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$runtime"
make_locale pt_BR
start_clock
run_program LANG=pt_BR.UTF-8 TZ=UTC DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" "${jumping_clock[@]}"
wait_for_strip 20
jump_clock 1
run_atspi_box "$reminder_caption" "$reminder_text" 40 --no-press || fail "the AT-SPI client did not find the box"
# A click into the box's text (the box is centred; its OK lies at its foot).
click $((screen_width / 2)) $((screen_height / 2))
run_atspi_box --focused "$reminder_caption" "$reminder_text" 10 || fail "the client did not find the box focused and press OK"
wait_for_exit 10
((exit_code == 0)) || fail "exit code $exit_code after OK was pressed through the accessibility bus"
grep -q 'lost the connection' "$work/program.err" && fail "the program lost the compositor"
echo "PASS: on sway the client found the box, read it and pressed OK"
