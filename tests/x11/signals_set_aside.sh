#!/usr/bin/env bash
# A termination signal set aside when the program starts stays set aside:
# started with nohup, SIGHUP (its terminal closing) leaves it running;
# started by a shell that sets SIGINT aside (as a shell does for what it
# starts in the background), SIGINT (Ctrl-C in that terminal) leaves it
# running. A signal not set aside still ends it with exit code 0, the log
# as it was.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

start_xvfb
make_log_to_keep

# Starts the program through a wrapper, sends it the signal set aside, then
# the one that ends it.
check_set_aside() { # NAME SET-ASIDE ENDING WRAPPER...
    local name=$1 set_aside=$2 ending=$3
    shift 3
    start_program -- XDG_STATE_HOME="$state" "$@"
    strip_window >/dev/null
    kill -s "$set_aside" "$program_pid"
    sleep 1 # time enough to end, were the signal taken
    running || fail "started by $name, the program ended on SIG$set_aside"
    [[ -n "$(xdotool search --name '^Vigia-pausa$' 2>/dev/null)" ]] || fail "started by $name, the strip went on SIG$set_aside"
    kill -s "$ending" "$program_pid"
    wait_for_exit 10
    ((exit_code == 0)) || fail "started by $name, exit code $exit_code after SIG$ending"
    log_as_it_was || fail "started by $name, the log was touched"
    echo "ok: started by $name, SIG$set_aside left it running and SIG$ending ended it with exit code 0"
}

check_set_aside nohup HUP TERM nohup
check_set_aside "a shell that sets SIGINT aside" INT HUP sh -c "trap '' INT; exec \"\$0\""
echo "PASS: signals set aside at the start stay set aside"
