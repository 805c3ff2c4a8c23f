#!/usr/bin/env bash
# The compositor closes the reminder box as soon as it is drawn: the user
# has not answered it, so the program makes it again; the stub clicks OK on
# the new box, the program ends with 0, and the hour is in the log once.
set -euo pipefail
source "$(dirname "$0")/stub.bash"

run_stub box-closed 4 "${hour_after_a_second[@]}"
closed=$(sed -n -E 's/^layer ([0-9]+) closed$/\1/p' "$work/stub.out")
[[ -n "$closed" ]] || fail "the stub closed no box: none was drawn"
after=$(sed -n "/^layer $closed closed\$/,\$p" "$work/stub.out")
again=$(sed -n -E 's/^layer ([0-9]+) made scope=vigia-pausa-box .*/\1/p' <<<"$after")
again=${again%%$'\n'*}
[[ -n "$again" ]] || fail "the box that the compositor closed was not made again"
grep -q -E "^layer $again commit buffer [0-9]+x[0-9]+\$" <<<"$after" || fail "the box made again was not drawn"
grep -q -E "^click layer $again " <<<"$after" || fail "the stub did not click OK on the box made again"
[[ "$program_end" == "exit 0" ]] || fail "the program ended with '$program_end', not exit 0, after a click on OK"
log="$work/state/vigia.ini"
[[ -f "$log" ]] || fail "no log at $log"
lines=$(wc -l <"$log")
((lines == 1)) || fail "the log holds $lines lines, not the one of the hour: $(cat -A "$log")"
echo "PASS: a box the compositor closes is made again and answered"
