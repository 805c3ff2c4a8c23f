#!/usr/bin/env bash
# On sway, as on X11, a termination signal set aside when the program
# starts stays set aside: started with nohup, SIGHUP (its terminal closing)
# leaves its strip on the screen; started by a shell that sets SIGINT aside
# (as a shell does for what it starts in the background), SIGINT (Ctrl-C in
# that terminal) does. A signal not set aside still ends it with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

start_sway

check_set_aside() { # NAME SET-ASIDE ENDING WRAPPER...
    local name=$1 set_aside=$2 ending=$3
    shift 3
    run_program "$@"
    wait_for_strip 20
    kill -s "$set_aside" "$program_pid"
    sleep 1 # time enough to end, were the signal taken
    running || fail "started by $name, the program ended on SIG$set_aside"
    wait_for_strip 5
    kill -s "$ending" "$program_pid"
    wait_for_exit 10
    ((exit_code == 0)) || fail "started by $name, exit code $exit_code after SIG$ending"
    echo "ok: started by $name, SIG$set_aside left it running and SIG$ending ended it with exit code 0"
}

check_set_aside nohup HUP TERM nohup
check_set_aside "a shell that sets SIGINT aside" INT HUP sh -c "trap '' INT; exec \"\$0\""
echo "PASS: signals set aside at the start stay set aside, on sway"
