#!/usr/bin/env bash
# The strip has its reference pixels: the real program's strip on Xvfb (its
# clock ten times faster, so the captions turn every half second and the
# count runs) is grabbed again and again, and every grab must be, byte for
# byte, the reference picture of one of the captions the program shows
# (tests/references/strip.png): the counting word, a count from 0:0:0 to
# 0:4:59, or the web address. Each of the three kinds must be seen, and a
# count of a minute or more (two-digit seconds).
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/looks.bash"

cut_sheet strip "$work/references"
declare -A caption_of
for i in "${!reference_names[@]}"; do
    caption_of[$(md5sum <"$work/references/$((i + 1)).ppm")]=${reference_names[i]}
done

seen_counting= seen_count= seen_web= grabs=0 shown=()
# Identifies a grab; returns non-zero once each kind has been seen.
check_grab() { # GRAB
    local caption=${caption_of[$(md5sum <"$1")]-} best= best_difference= difference i kept
    grabs=$((grabs + 1))
    if [[ -z "$caption" ]]; then
        for i in "${!reference_names[@]}"; do
            difference=$(compare -metric AE "$1" "$work/references/$((i + 1)).ppm" null: 2>&1 || true)
            if [[ -z "$best" ]] || ((${difference%% *} < best_difference)); then
                best=${reference_names[i]} best_difference=${difference%% *}
            fi
        done
        kept="${TMPDIR:-/tmp}/strip_pixels_mismatch.ppm"
        cp "$1" "$kept"
        fail "a grab of the strip is none of the reference pictures: nearest \"$best\", $best_difference pixels differ (kept in $kept)"
    fi
    ((${#shown[@]})) && [[ "$caption" == "${shown[-1]}" ]] || shown+=("$caption")
    case $caption in
    "$counting_caption") seen_counting=1 ;;
    "$web_address") seen_web=1 ;;
    0:0:*) ;;
    *) seen_count=$caption ;;
    esac
    [[ -z "$seen_counting" || -z "$seen_count" || -z "$seen_web" ]]
}

start_xvfb
watch_strip check_grab 10
[[ -n "$seen_counting" ]] || fail "\"$counting_caption\" never showed in $grabs grabs"
[[ -n "$seen_count" ]] || fail "no count of a minute or more showed in $grabs grabs"
[[ -n "$seen_web" ]] || fail "the web address never showed in $grabs grabs"
echo "captions in turn: ${shown[*]}"
echo "PASS: $grabs grabs, each a reference picture: \"$counting_caption\", the count (last $seen_count) and the web address"
