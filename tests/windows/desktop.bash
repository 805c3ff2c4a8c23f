# The desktop the Windows tests run programs on: a private Xvfb with
# openbox, and the helpers the tests share. Sourced, not run:
#   start_desktop                 Xvfb and openbox; ended at exit
#   start LAUNCHER...             starts a program in the background; its exit code lands in $work/exit
#   exit_code                     waits for it (20 s at most) and prints it
#   build_tool NAME [OPTIONS...]  compiles tools/NAME.c into $work/NAME.exe
#   at_exit COMMAND...            runs the command when the test ends, however it ends
# and lib.bash's fail and wait_for.
# Needs WINEPREFIX set to a prefix that is ready (scripts/test-windows).
: "${WINEPREFIX:?a ready Wine prefix}"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.bash"
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

windows_tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
log="$WINEPREFIX/drive_c/windows/vigia.ini"
work=$(mktemp -d)
wine_pid=
openbox_pid=
at_exit_commands=()
at_exit() { at_exit_commands+=("$(printf '%q ' "$@")"); }
finish_desktop() {
    local command
    for command in "${at_exit_commands[@]}"; do
        eval "$command" || true
    done
    # A program still running is ended with everything else in the prefix.
    if [[ -n "$wine_pid" ]] && kill -0 "$wine_pid" 2>/dev/null; then
        wineserver -k || true
    fi
    [[ -n "$openbox_pid" ]] && kill -- "-$openbox_pid" 2>/dev/null || true
    stop_xvfb_server
    rm -rf "$work"
}
trap finish_desktop EXIT

start_desktop() {
    start_xvfb_server "$work/xvfb.log" || fail "no X server: $(cat "$work/xvfb.log")"
    # Without a window manager every window that closes stalls Wine for 2 s.
    setsid openbox >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
}

start() {
    rm -f "$work/exit"
    (
        set +e # the exit code is the finding, whatever it is
        "$@" >"$work/program.out" 2>&1
        echo $? >"$work/exit"
    ) &
    wine_pid=$!
}
exit_code() {
    wait_for 20 test -s "$work/exit" || fail "the program did not end"
    cat "$work/exit"
}
build_tool() {
    local name=$1
    shift
    x86_64-w64-mingw32-gcc-posix -municode -O1 -o "$work/$name.exe" "$windows_tests/tools/$name.c" "$@"
}
