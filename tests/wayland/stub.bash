# Shared by the tests under the stub compositor (sourced, not a test
# itself): the program run as the one client of the stub (stub/), in one of
# its scenarios, and what the stub printed of it. Usage: source stub.bash
# BUILD-DIR

source "$(dirname "${BASH_SOURCE[0]}")/../x11/lib.bash"

stub_compositor="$build_dir/tests/stub_compositor"
# The clock jumps an hour ahead a second after the start: the reminder box
# comes then.
hour_after_a_second=(LD_PRELOAD="$faketime_library" FAKETIME=+1h FAKETIME_START_AFTER_SECONDS=1)
# More NAME=VALUEs for the stub's environment, which the program inherits
# (what is for the program alone, LD_PRELOAD above all, goes to run_stub).
stub_env=()

# Runs the program under the stub to its end (the stub ends it after a
# minute): run_stub SCENARIO LAYER-SHELL-VERSION [NAME=VALUE...]. The stub's
# lines go to $work/stub.out and the program's standard error to
# $work/program.err; sets program_end to "exit N", "signal N" or "timeout".
run_stub() {
    local scenario=$1 version=$2
    shift 2
    [[ -x "$stub_compositor" ]] || fail "missing $stub_compositor"
    mkdir -p "$work/state"
    env -i PATH=/usr/bin:/bin HOME="$work" LANG=C.UTF-8 XDG_STATE_HOME="$work/state" NO_FAKE_STAT="$NO_FAKE_STAT" "${stub_env[@]}" \
        "$stub_compositor" "$scenario" "$version" -- env "$@" "$program" >"$work/stub.out" 2>"$work/program.err" ||
        fail "the stub compositor failed"
    program_end=$(sed -n 's/^program //p; /^timeout$/p' "$work/stub.out")
    program_end=${program_end%%$'\n'*}
}

# The stub's lines that match an extended regular expression, counted.
stub_lines() { # PATTERN
    grep -c -E "$1" "$work/stub.out" || true
}

fail() {
    echo "FAIL: $*" >&2
    if [[ -s "$work/program.err" ]]; then
        echo "--- the end of the program's standard error:" >&2
        tail -n 20 "$work/program.err" >&2
    fi
    if [[ -s "$work/stub.out" ]]; then
        echo "--- the end of what the stub saw:" >&2
        tail -n 30 "$work/stub.out" >&2
    fi
    exit 1
}
