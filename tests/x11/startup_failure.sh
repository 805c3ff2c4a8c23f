#!/usr/bin/env bash
# A start-up that fails in the real program: memory runs out as its window
# is made (a preloaded library makes the first window fail so). Standard
# error and the "Application Error" box tell the exception; no strip is
# shown; the program ends with exit code 1 once the box is answered, and
# also when it is asked to end while the box is open (SIGTERM, SIGHUP,
# SIGINT), the box closing with it. The log stays as it was.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

shim=$(test_file first_window_out_of_memory.so)
start_xvfb
make_log_to_keep

for ending in answer TERM HUP INT; do
    start_program -- XDG_STATE_HOME="$state" LD_PRELOAD="$shim"
    box=$(first_window '^Application Error$' 20)
    grep -qE '^Vigia-pausa: Exception std::bad_alloc in module vigia-pausa at 0x[0-9a-f]+\.$' "$work/program.err" ||
        fail "standard error does not tell the exception"
    [[ -z "$(xdotool search --name '^Vigia-pausa$' 2>/dev/null)" ]] || fail "a strip is shown after the failed start-up"
    case "$ending" in
        answer) xdotool windowfocus --sync "$box" key Return ;;
        *)
            sleep 0.3 # the box's loop is waiting
            kill -s "$ending" "$program_pid"
            ;;
    esac
    wait_for_exit 10
    ((exit_code == 1)) || fail "exit code $exit_code after the start-up box ($ending), not 1"
    [[ -z "$(xdotool search --name '^Application Error$' 2>/dev/null)" ]] || fail "the start-up box is left after $ending"
    log_as_it_was || fail "the log was touched ($ending)"
    echo "ok: the start-up box, then exit code 1 ($ending)"
done
echo "PASS: a failed start-up"
