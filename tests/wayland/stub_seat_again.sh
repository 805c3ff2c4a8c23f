#!/usr/bin/env bash
# The seat goes and another one is announced while the reminder box is
# open: the program takes the new seat, the stub clicks OK through the new
# seat's pointer, and the program ends with 0.
set -euo pipefail
source "$(dirname "$0")/stub.bash"

run_stub seat-again 4 "${hour_after_a_second[@]}"
(($(stub_lines '^seat added$') == 1)) || fail "the box never came, so the seat was never replaced"
after=$(sed -n '/^seat added$/,$p' "$work/stub.out")
grep -q '^pointer bound$' <<<"$after" || fail "the program took no pointer of the new seat"
grep -q '^click layer' <<<"$after" || fail "the stub did not click through the new seat"
[[ "$program_end" == "exit 0" ]] || fail "the program ended with '$program_end', not exit 0, after a click on OK"
echo "PASS: a seat announced again takes the clicks"
