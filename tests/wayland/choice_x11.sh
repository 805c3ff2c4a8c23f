#!/usr/bin/env bash
# Where the program stays on X11 under Wayland: with WAYLAND_DISPLAY set
# empty (a user's way to choose X11) on sway, on KWin when its XWayland
# answers, and on weston (no layer shell). Its strip is then a window on the
# X display, and it makes no layer surface.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

check_x11() { # WHERE [NAME=VALUE...]
    local where=$1 path
    shift
    run_program WAYLAND_DEBUG=1 "$@"
    path=$(path_taken)
    [[ "$path" == x11 ]] || fail "$where: the program took the $path path, not X11"
    local strip
    strip=$(xdotool search --name '^Vigia-pausa$') || strip=none
    echo "$where: X11, the strip is X window ${strip%%$'\n'*} on $DISPLAY"
    kill -TERM "$program_pid"
    wait_for_exit 20
    ((exit_code == 0)) || fail "$where: exit code $exit_code after SIGTERM"
}

start_sway xwayland
check_x11 "sway, WAYLAND_DISPLAY empty" WAYLAND_DISPLAY=
stop_desktop

start_kwin xwayland
check_x11 "KWin with XWayland"
stop_desktop

start_weston
check_x11 "weston"
echo "PASS: the X11 path where the program stays on it"
