#!/usr/bin/env bash
# Under a layer shell of version 1, which cannot move a surface to another
# layer, the strip is made again on the bottom layer when the reminder box
# comes: that new strip is drawn as soon as the compositor has configured
# it (its first commit carries a buffer), not when its text next changes.
# The stub then clicks OK, and the program ends with 0.
set -euo pipefail
source "$(dirname "$0")/stub.bash"

run_stub answer 1 "${hour_after_a_second[@]}"
[[ "$program_end" == "exit 0" ]] || fail "the program ended with '$program_end', not exit 0"
# "N buffer" or "N empty": the first commit after its configure of each
# strip made on the bottom layer.
firsts=$(awk '
    $1 == "layer" && $3 == "made" { lowered[$2] = ($4 == "scope=vigia-pausa" && $5 == "layer=1") }
    $1 == "layer" && lowered[$2] && $3 == "configure" { configured[$2] = 1 }
    $1 == "layer" && configured[$2] && $3 == "commit" && !($2 in first) { first[$2] = $4; print $2, $4 }
' "$work/stub.out")
[[ -n "$firsts" ]] || fail "no strip was made again on the bottom layer and committed"
if grep -qv ' buffer$' <<<"$firsts"; then
    fail "a strip made again was committed without a buffer: $(tr '\n' ';' <<<"$firsts")"
fi
echo "strips made again on the bottom layer, first commits: $(tr '\n' ';' <<<"$firsts")"
echo "PASS: a strip made again is drawn at once"
