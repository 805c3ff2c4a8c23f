#!/usr/bin/env bash
# The Wayland desktop draws the strip with the X desktop's pixels: the real
# program's strip on Xvfb (its clock ten times faster, so the captions turn
# every half second and the count runs) is grabbed again and again, and
# every grab must be, byte for byte, the strip the Wayland desktop's canvas
# paints at scale 1 for one of the captions the program shows: the counting
# word, a count from 0:0:0 to 0:4:59, or the web address. Each of the three
# kinds must be seen, and a count of a minute or more (two-digit seconds).
set -euo pipefail
source "$(dirname "$0")/lib.bash"

paint_strip="$build_dir/tests/paint_strip"
[[ -x "$paint_strip" ]] || fail "the painter $paint_strip is not built"
counting="Contando..."
web_address="vigia-pausa.example.org/dicas-para-pausas"
captions=("$counting" "$web_address")
for ((second = 0; second < 300; ++second)); do
    captions+=("0:$((second / 60)):$((second % 60))")
done
mkdir "$work/painted"
"$paint_strip" 1 "$work/painted" "${captions[@]}" || fail "the painter failed"
declare -A caption_of
for ((i = 0; i < ${#captions[@]}; ++i)); do
    sum=$(md5sum <"$work/painted/$((i + 1)).ppm")
    caption_of[$sum]=${captions[i]}
done

start_xvfb
start_program -- XDG_STATE_HOME="$work/state" LD_PRELOAD="$faketime_library" FAKETIME="+0 x10"
strip=$(strip_window)
seen_counting= seen_count= seen_web= grabs=0 shown=()
deadline=$((SECONDS + 25)) # 250 s of the program's time: counts stay below 0:4:59
while [[ -z "$seen_counting" || -z "$seen_count" || -z "$seen_web" ]] && ((SECONDS < deadline)); do
    import -window "$strip" -depth 8 "$work/grab.ppm" 2>/dev/null || continue
    grabs=$((grabs + 1))
    caption=${caption_of[$(md5sum <"$work/grab.ppm")]-}
    ((${#shown[@]})) && [[ "$caption" == "${shown[-1]}" ]] || shown+=("$caption")
    if [[ -z "$caption" ]]; then
        best= best_difference=
        for ((i = 1; i <= ${#captions[@]}; ++i)); do
            difference=$(compare -metric AE "$work/grab.ppm" "$work/painted/$i.ppm" null: 2>&1 || true)
            if [[ -z "$best" ]] || ((${difference%% *} < best_difference)); then
                best=${captions[i - 1]} best_difference=${difference%% *}
            fi
        done
        cp "$work/grab.ppm" "${TMPDIR:-/tmp}/wayland_pixels_mismatch.ppm"
        fail "a grab of the strip is none of the painted strips: nearest \"$best\", $best_difference pixels differ (kept in ${TMPDIR:-/tmp}/wayland_pixels_mismatch.ppm)"
    fi
    case $caption in
    "$counting") seen_counting=1 ;;
    "$web_address") seen_web=1 ;;
    0:0:*) ;;
    *) seen_count=$caption ;;
    esac
done
[[ -n "$seen_counting" ]] || fail "\"$counting\" never showed in $grabs grabs"
[[ -n "$seen_count" ]] || fail "no count of a minute or more showed in $grabs grabs"
[[ -n "$seen_web" ]] || fail "the web address never showed in $grabs grabs"
kill -TERM "$program_pid"
wait_for_exit 20
echo "captions in turn: ${shown[*]}"
echo "PASS: $grabs grabs, each the painted strip: \"$counting\", the count (last $seen_count) and the web address"
