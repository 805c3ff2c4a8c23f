#!/usr/bin/env bash
# An exception inside a listener libwayland calls (an allocation that fails
# while the program hears of a new global) never unwinds through
# libwayland's C frames (the preloaded library ends the program when one
# does): it goes on once libwayland has returned. Once the strip is up, it
# reaches the start-up error box (the stub clicks its OK) and the exit code
# is 1; while the program is connecting, there is no box yet: it says why
# and ends with 1.
set -euo pipefail
source "$(dirname "$0")/stub.bash"

shim=$(test_file allocation_fails_in_listener.so)

run_stub failing-global 4 LD_PRELOAD="$shim"
(($(stub_lines '^global stub_allocation_fails added$') == 1)) || fail "the strip was never drawn"
grep -q 'left a Wayland listener' "$work/program.err" && fail "the exception unwound through libwayland"
grep -q 'Exception std::bad_alloc' "$work/program.err" || fail "the failure was not reported"
box=$(awk '$1 == "layer" && $3 == "made" && $4 == "scope=vigia-pausa-box" { print $2 }' "$work/stub.out")
[[ -n "$box" ]] || fail "no error box came"
(($(stub_lines "^click layer $box ") == 1)) || fail "the error box was not drawn"
[[ "$program_end" == "exit 1" ]] || fail "the program ended with '$program_end', not exit 1, after the error box"
echo "while running: $(grep -m 1 'Exception' "$work/program.err"), error box answered, exit 1"

run_stub failing-global-first 4 LD_PRELOAD="$shim"
grep -q 'left a Wayland listener' "$work/program.err" && fail "the exception unwound through libwayland while connecting"
[[ "$program_end" == "exit 1" ]] || fail "the program ended with '$program_end' while connecting, not exit 1"
grep -q 'cannot open the desktop (std::bad_alloc)' "$work/program.err" || fail "the program did not say why it could not start"
echo "while connecting: $(tail -n 1 "$work/program.err"), exit 1"
echo "PASS: exceptions in listeners go on past libwayland"
