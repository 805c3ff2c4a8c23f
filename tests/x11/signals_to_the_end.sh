#!/usr/bin/env bash
# A termination signal is answered with exit code 0 from the moment the
# program catches it until the process has ended, on the way out too: the
# program runs traced, and from the moment it catches the signal it is sent
# that signal again as it enters each system call (whenever one is not
# already pending or being handled), through start-up, the loop's end and
# everything after it. The log stays as it was.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

tracer=$(test_file signal_at_every_call)
start_xvfb
make_log_to_keep

for signal in TERM HUP INT; do
    number=$(kill -l "$signal")
    start_program "$tracer" "$number" -- XDG_STATE_HOME="$state"
    wait_for_exit 120
    sent=$(sed -n 's/^signal_at_every_call: \([0-9]*\) signals sent$/\1/p' "$work/program.err")
    ((exit_code == 0)) || fail "SIG$signal on the way: exit code $exit_code ($sent signals sent)"
    ((sent > 0)) || fail "SIG$signal was never sent: the program did not catch it"
    log_as_it_was || fail "the log was touched under SIG$signal"
    [[ -z "$(xdotool search --name '^Vigia-pausa$' 2>/dev/null)" ]] || fail "the strip is still there after SIG$signal"
    echo "ok: SIG$signal at every system call from the moment it is caught: exit code 0 ($sent sent)"
done
echo "PASS: termination signals are answered to the end"
