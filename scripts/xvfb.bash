# A private X server (Xvfb) for the run command, the tests and the benchmark
# of the real program. Sourced, not run:
#   start_xvfb_server [LOG-FILE]   starts one at 1024 x 768, 24 bits, 96 dpi;
#                                  sets DISPLAY and xvfb_pid; fails when it cannot
#   start_x_server LOG-FILE SERVER ARGS...   the same for another X server
#   stop_xvfb_server                         stops the one started last
# -noreset: a server that resets when its last client leaves refuses the
# next one for a moment. Display numbers are tried at random, and one counts as ours only when its
# lock file names our server: other servers may be starting at the same time.

xvfb_pid=

start_xvfb_server() {
    start_x_server "${1:-/dev/null}" Xvfb -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset
}

# The same for any X server taking a display number first: LOG-FILE SERVER ARGS...
start_x_server() {
    local log=$1 server=$2 attempt number tries owner
    shift 2
    for attempt in $(seq 20); do
        number=$((RANDOM % 9000 + 1000))
        [[ -e "/tmp/.X${number}-lock" || -e "/tmp/.X11-unix/X${number}" ]] && continue
        # A session of its own: Ctrl-C at the terminal is for the program.
        # (From a script setsid becomes the server; it forks only for a
        # process group leader, which a script's background job is not.)
        setsid "$server" ":$number" "$@" >"$log" 2>&1 &
        xvfb_pid=$!
        for tries in $(seq 100); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            owner=$({ tr -d ' ' <"/tmp/.X${number}-lock"; } 2>/dev/null || true)
            if [[ "$owner" == "$xvfb_pid" ]] && xdpyinfo -display ":$number" >/dev/null 2>&1; then
                export DISPLAY=":$number"
                return 0
            fi
            sleep 0.1
        done
        stop_xvfb_server
    done
    return 1
}

stop_xvfb_server() {
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
