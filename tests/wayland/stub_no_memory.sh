#!/usr/bin/env bash
# No memory to draw into (memfd_create refused, as when the process has no
# descriptor left). For a second from when the reminder box is made: the
# program tries again, and the box is drawn once memory is back (the stub
# clicks its OK, and the program ends with 0). For good: the program ends
# with a clear error and exit code 1, instead of waiting for ever.
set -euo pipefail
source "$(dirname "$0")/stub.bash"

shim=$(test_file memfd_refused.so)

stub_env=(VIGIA_MEMFD_REFUSED_WHILE="$work/memory-refused")
run_stub memory-back 4 LD_PRELOAD="$shim $faketime_library" FAKETIME=+1h FAKETIME_START_AFTER_SECONDS=1
(($(stub_lines '^memory refused$') == 1)) || fail "the box was never made, so memory was never refused"
(($(stub_lines '^click layer') >= 1)) || fail "the box was not drawn once memory was back"
[[ "$program_end" == "exit 0" ]] || fail "the program ended with '$program_end', not exit 0, after the box was answered"
echo "memory refused for a second: the box was drawn after it and answered"

stub_env=()
run_stub answer 4 LD_PRELOAD="$shim"
[[ "$program_end" == "exit 1" ]] || fail "with memory refused for good the program ended with '$program_end', not exit 1"
grep -q 'no memory to draw the window in (Too many open files)' "$work/program.err" ||
    fail "the program did not say it had no memory to draw into"
(($(stub_lines 'commit buffer') == 0)) || fail "something was drawn although no memory could be had"
echo "memory refused for good: $(tail -n 1 "$work/program.err")"
echo "PASS: no memory to draw into"
