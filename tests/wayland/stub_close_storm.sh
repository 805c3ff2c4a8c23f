#!/usr/bin/env bash
# A compositor that closes the strip as soon as it is made, again and again
# for two seconds: the program makes it again each time, ever later (not at
# once, which spins the loop), so the stub sees a few dozen strips at most;
# once the stub lets the strip be, it is drawn, and SIGTERM ends the program
# with 0.
set -euo pipefail
source "$(dirname "$0")/stub.bash"

# Remade at once, the program makes thousands in the two seconds; waiting
# 50 ms, then twice as long each time up to a second, it makes 6.
most_strips=20

run_stub close-storm 4
[[ "$program_end" == "exit 0" ]] || fail "the program ended with '$program_end', not exit 0"
made=$(sed '/^storm over$/q' "$work/stub.out" | grep -c -E '^layer [0-9]+ made scope=vigia-pausa ' || true)
echo "strips made during the storm: $made"
((made >= 2)) || fail "the strip was not made again when closed"
((made <= most_strips)) || fail "$made strips made in two seconds: remade at once, not ever later"
(($(stub_lines '^layer [0-9]+ commit buffer') > 0)) || fail "no strip was drawn after the storm"
echo "PASS: a strip closed again and again is made again ever later"
