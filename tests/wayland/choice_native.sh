#!/usr/bin/env bash
# Where the program goes native under Wayland: on sway (which offers the
# layer shell) with XWayland and without, and on KWin without XWayland. Its
# strip is then a layer surface of its own and no window on an X display.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

check_native() { # WHERE
    local path
    run_program WAYLAND_DEBUG=1
    path=$(path_taken)
    [[ "$path" == native ]] || fail "$1: the program took the $path path, not the native one"
    kill -TERM "$program_pid"
    wait_for_exit 20
    ((exit_code == 0)) || fail "$1: exit code $exit_code after SIGTERM"
    echo "$1: native, $(traffic zwlr_layer_shell_v1 | grep -o 'get_layer_surface([^)]*)' | tail -n 1)${DISPLAY:+, no X window on $DISPLAY}"
}

start_sway xwayland
check_native "sway with XWayland"
stop_desktop

start_sway
check_native "sway without XWayland"
stop_desktop

start_kwin
check_native "KWin without XWayland"
echo "PASS: the native path where the program takes it"
