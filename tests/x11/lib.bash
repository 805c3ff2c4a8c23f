# Shared by the tests of the real program (sourced, not a test itself): a
# private Xvfb, the program started on it, and small readers of what the X
# server shows. Usage: source lib.bash BUILD-DIR

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.bash"
# The reference pictures of the program's look, and the font configurations.
source "$(dirname "${BASH_SOURCE[0]}")/../references/lib.bash"

build_dir=$(cd "${1:?usage: $0 BUILD-DIR}" && pwd)
send_close_request="$build_dir/tests/send_close_request"
faketime_library=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
# A program under libfaketime would see files' times faked too, find the
# system's font caches older than the fonts, and (as root) write them again
# with faked times, which every later program then finds stale and rescans
# every font for: files' times stay real.
export NO_FAKE_STAT=1
screen_width=1024 # the size start_xvfb_server gives the screen
screen_height=768
unprivileged=(setpriv --reuid=65534 --regid=65534 --clear-groups)

work=$(mktemp -d)
chmod 0755 "$work"
# The program is run from the test's own folder, which every user may enter:
# the build tree may lie under a folder that only its owner may enter.
program="$work/vigia-pausa"
sanitizer_reports=
if [[ -f "$build_dir/tests/run_sanitised" ]]; then
    # A sanitised build: the program runs through its stand-in, which sends
    # the sanitizers' reports to a folder every user may write to; any report
    # found there when the test ends fails it.
    sanitizer_reports="$work/sanitizer-reports"
    mkdir -m 1777 "$sanitizer_reports"
    mkdir -m 0755 "$work/sanitised"
    install -m 0755 "$build_dir/vigia-pausa" "$work/sanitised/vigia-pausa"
    install -m 0755 "$build_dir/tests/run_sanitised" "$program"
else
    install -m 0755 "$build_dir/vigia-pausa" "$program"
fi
program_pid=
also_stop=() # other servers a test started

# A clock that runs at real speed and jumps: jump_clock moves it on by whole
# hours (libfaketime reads the offset from the file at every call), so that
# the hour comes once, when the test is ready for it, and the strip crawls
# as fast as a user sees it. Start the program with "${jumping_clock[@]}"
# after start_clock.
clock_file="$work/faketime"
jumping_clock=(LD_PRELOAD="$faketime_library" FAKETIME_TIMESTAMP_FILE="$clock_file" FAKETIME_NO_CACHE=1)
start_clock() {
    echo "+0" >"$clock_file"
}
# The clock jumped to HOURS hours past real time, e.g. once the strip is up.
jump_clock() { # HOURS
    echo "+$(($1 * 3600))" >"$clock_file"
}

stop_all() {
    if [[ -n "$program_pid" ]] && kill -0 "$program_pid" 2>/dev/null; then
        kill -KILL "$program_pid" 2>/dev/null || true
    fi
    stop_xvfb_server
    local pid
    for pid in "${also_stop[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    local reported=0
    no_sanitizer_reports || reported=1
    rm -rf "$work"
    ((reported == 0)) || exit 1
}
# Prints every report the sanitizers wrote in the program's runs: the files
# of the reports' folder, and UndefinedBehaviorSanitizer's lines in the
# standard error and output the test kept in its folder; false when there
# was one.
no_sanitizer_reports() {
    [[ -n "$sanitizer_reports" ]] || return 0
    local report none=0
    for report in "$sanitizer_reports"/* "$work"/*.err "$work"/*.out; do
        [[ -f "$report" ]] || continue
        [[ "$report" == "$sanitizer_reports"/* ]] || grep -a ': runtime error: ' "$report" >/dev/null || continue
        echo "FAIL: the sanitizer reported (${report##*/}):" >&2
        cat "$report" >&2
        none=1
    done
    return "$none"
}
trap stop_all EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/program.err; do
        [[ -s "$log" ]] && { echo "--- the program's standard error:" >&2; cat "$log" >&2; }
    done
    exit 1
}

# A private X server; sets DISPLAY.
start_xvfb() {
    start_xvfb_server "$work/xvfb.log" || fail "no X server could be started: $(cat "$work/xvfb.log")"
}

# Starts the program in the background:
#   start_program [LAUNCHER...] -- [NAME=VALUE...] [WRAPPER...]
# with every signal's default action, as a desktop starts it (this shell's
# background jobs have SIGINT set aside). A wrapper after the NAME=VALUEs
# (nohup, a shell) runs the program, given as its last argument.
start_program() {
    local launcher=()
    while (($#)) && [[ "$1" != -- ]]; do
        launcher+=("$1")
        shift
    done
    (($#)) && shift
    "${launcher[@]}" env --default-signal "$@" "$program" >"$work/program.out" 2>"$work/program.err" &
    program_pid=$!
}

# Waits (at most $2 seconds) for a visible window whose name matches the
# regular expression $1; prints the ids found.
wait_for_window() {
    local found
    found=$(timeout "${2:-20}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null) \
        || fail "no window named like '$1' within ${2:-20} s"
    clients_first <<<"$found"
}

# The first of the windows wait_for_window finds.
first_window() {
    local found
    found=$(wait_for_window "$@") || exit 1
    echo "${found%%$'\n'*}"
}

# The windows on standard input, those of clients the window manager
# manages (they carry WM_STATE) first: a manager may name a client's frame
# as the client (mutter 48 does). With --only, the managed clients alone.
clients_first() {
    local id state clients=() others=()
    while read -r id; do
        [[ -n $id ]] || continue
        state=$(xprop -id "$id" WM_STATE 2>&1 || true)
        if [[ $state == *"window state"* ]]; then clients+=("$id"); else others+=("$id"); fi
    done
    [[ ${1:-} == --only ]] && others=()
    local all=("${clients[@]}" "${others[@]}")
    ((${#all[@]} == 0)) || printf '%s\n' "${all[@]}"
}

# The program's strip: its window, found by its title.
strip_window() {
    first_window '^Vigia-pausa$' "${1:-20}"
}

# "X Y WIDTH HEIGHT" of a window, in root coordinates.
window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# Waits (at most $1 seconds) for the program to end; sets exit_code.
# (Not in a subshell: only this shell can collect its child's exit code.)
wait_for_exit() {
    local tenths=$((${1:-20} * 10))
    while kill -0 "$program_pid" 2>/dev/null && ((tenths-- > 0)); do
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program is still running after ${1:-20} s"
    exit_code=0
    wait "$program_pid" || exit_code=$?
    program_pid=
}

running() {
    kill -0 "$program_pid" 2>/dev/null
}

# A file the build made for the tests (a tool, a preloaded library), copied
# where every user may reach it; prints the copy's path.
test_file() { # NAME
    [[ -f "$build_dir/tests/$1" ]] || fail "missing $build_dir/tests/$1"
    install -m 0755 "$build_dir/tests/$1" "$work/$1"
    echo "$work/$1"
}

# A log of one line in the state folder $state, to be checked with
# log_as_it_was: sets state and log.
make_log_to_keep() {
    state="$work/state"
    mkdir -p "$state"
    log="$state/vigia.ini"
    printf '07:00:0001/12/2026\r\n' >"$log"
    log_before=$(stat -c '%s %Y' "$log")
}

log_as_it_was() {
    [[ "$(stat -c '%s %Y' "$log")" == "$log_before" ]]
}

# The colours of a screen area as "#RRGGBB", one pixel a line, rows from
# the top, each left to right.
screen_pixels() { # X Y WIDTH HEIGHT
    import -window root -crop "${3}x${4}+${1}+${2}" +repage -depth 8 txt:- |
        awk 'NR > 1 { print $3 }'
}

# The pixels of a window once it has been painted: two grabs in a row
# alike and not a single colour.
painted_pixels() { # WINDOW
    local x y w h before= now tries
    read -r x y w h < <(window_geometry "$1")
    for tries in $(seq 50); do
        now=$(screen_pixels "$x" "$y" "$w" "$h")
        if [[ "$now" == "$before" ]] && (($(sort -u <<<"$now" | wc -l) > 1)); then
            echo "$now"
            return 0
        fi
        before=$now
        sleep 0.1
    done
    fail "window $1 was not painted within 5 s"
}

# A locale made in the test's own folder, for a fresh machine that has
# only the C locales; sets LOCPATH for the program.
make_locale() { # NAME (e.g. pt_BR)
    mkdir -p "$work/locales"
    localedef -i "$1" -f UTF-8 "$work/locales/$1.UTF-8" 2>/dev/null ||
        [[ -d "$work/locales/$1.UTF-8" ]] || fail "cannot make the locale $1.UTF-8"
    export LOCPATH="$work/locales"
}

# The strip moves: a later position differs from the first. (Sped up, it
# goes round the screen several times a second, so one later look could
# find it back where it was.)
strip_moves() { # STRIP
    local first now tries
    first=$(window_geometry "$1")
    for tries in $(seq 10); do
        sleep 0.1
        now=$(window_geometry "$1")
        [[ "$now" != "$first" ]] && return 0
    done
    return 1
}

# An awk function naming the leg of the circuit a strip at X Y is on ("top",
# "right", "bottom", "left", or "" off the circuit), given the turns in the
# awk variables right and bottom: awk -v right=R -v bottom=B "$circuit_leg"'...'
circuit_leg='
    function leg(x, y) {
        if (y == 0 && x >= 0 && x < right) return "top"
        if (x == right && y >= 0 && y < bottom) return "right"
        if (y == bottom && x > 0 && x <= right) return "bottom"
        if (x == 0 && y > 0 && y <= bottom) return "left"
        return "" }
'
