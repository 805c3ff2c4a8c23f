#!/usr/bin/env bash
# The hour on the real 64-bit Windows program under Wine, on a private Xvfb
# with openbox. The Wine server's clock is moved from outside: libfaketime,
# preloaded into the server alone, starts faking 25 s after the server (so
# the desktop is up first) and then gives the server's monotonic clock the
# date's value, a jump of decades in every program's tick count; each later
# offset written to its file moves it on by that much. So: the line and the
# reminder; an hour later the second line and a second box above the first;
# OK, and the program ends with 0. Then a new run in a new server, its hour,
# and the session's end with the reminder open: exit code 0, every line
# whole. Each run, and every Wine tool it needs, starts before its server's
# clock jumps; the tools wait for their cue.
#
#   tests/windows/hour.sh PROGRAM.exe
# Needs WINEPREFIX set to a prefix that is ready (scripts/test-windows); run
# it last, as it ends the prefix's Wine server and leaves it ended.
set -euo pipefail
program=${1:?usage: $0 PROGRAM.exe}
source "$(dirname "$0")/desktop.bash"

libfaketime=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
faked_from_seconds=25
reminder_caption="Já passou uma hora!"
reminder_text="É melhor você desligar seu computador agora e descansar um pouco."
# A line in pt-BR's format: the time, then the date.
line_pattern=$'^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9][0-3][0-9]/[01][0-9]/20[0-9]{2}\r$'

[[ -r "$libfaketime" ]] || fail "libfaketime is missing ($libfaketime)"
start_desktop
build_tool answer_box
build_tool end_session

offset_file="$work/offset"
move_clock() { echo "+$1" >"$offset_file"; } # SECONDS past the first jump
# A new Wine server whose clock jumps $faked_from_seconds s from now, and its
# desktop. Wine starts no program once its server's clock is ahead of the
# program's own (its timed waits fail), so every Wine program of a run is
# started before the jump: the program, and the tools, which wait for their
# cue (start_on_cue).
start_faked_server() {
    wineserver -k 2>/dev/null || true
    move_clock 0
    LD_PRELOAD="$libfaketime" FAKETIME_TIMESTAMP_FILE="$offset_file" FAKETIME_CACHE_DURATION=1 \
        FAKETIME_START_AFTER_SECONDS=$faked_from_seconds wineserver -p
    wine cmd /c exit
}
at_exit wineserver -k

# A tool of build_tool's started now that acts on its cue: start_on_cue NAME
# TOOL ARGUMENT..., the cue file's Windows path given last; its standard
# output goes to $work/NAME.out. cue NAME gives the cue, waits for the tool
# to end and prints its exit code.
start_on_cue() {
    local name=$1 tool=$2
    shift 2
    rm -f "$work/$name.cue" "$work/$name.exit"
    (
        set +e # the exit code is the finding, whatever it is
        wine "$work/$tool.exe" "$@" "Z:${work//\//\\}\\$name.cue" >"$work/$name.out" 2>"$work/$name.err"
        echo $? >"$work/$name.exit"
    ) &
}
cue() { # NAME
    touch "$work/$1.cue"
    wait_for 30 test -s "$work/$1.exit" || fail "$1 did not end after its cue"
    cat "$work/$1.exit"
}

# The reminder boxes on the screen, lowest first.
boxes() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'); do
        xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qF "\"$reminder_caption\"" && echo "$id"
    done
}
box_count() { boxes | wc -l; }
# The whole tree is read: grep -q would leave xwininfo writing to a closed pipe.
strip_shown() { xwininfo -root -tree | grep '"Vigia-pausa".*262x21+' >/dev/null; }
has_boxes() { (($(box_count) == $1)); }
line_count() { [[ -e "$log" ]] && wc -l <"$log" || echo 0; }
has_lines() { (($(line_count) == $1)); }
check_lines() {
    local line
    while IFS= read -r line; do
        [[ "$line" =~ $line_pattern ]] || fail "a line not in the user's format: $(printf '%q' "$line")"
    done <"$log"
    [[ "$(tail -c 2 "$log" | od -An -c | tr -d ' ')" == '\r\n' ]] || fail "the log ends in a half line"
}

# What the program printed, for a failure's message.
printed() { if [[ -s "$work/program.out" ]]; then echo "; it printed: $(cat "$work/program.out")"; fi; }

rm -f "$log"
echo "== the hour: the line, the box; an hour later a second line and a second box above the first; OK"
start_faked_server
start wine "$program"
start_on_cue answer answer_box "$reminder_caption" 10
wait_for 60 has_boxes 1 || fail "no reminder within $faked_from_seconds s and more: $(box_count) boxes$(printed)"
has_lines 1 || fail "the log has $(line_count) lines with the reminder"
first=$(boxes)
move_clock 3600
wait_for 20 has_boxes 2 || fail "no second reminder an hour later: $(box_count) boxes"
has_lines 2 || fail "the log has $(line_count) lines with two reminders"
mapfile -t stacked < <(boxes)
[[ "${stacked[0]}" == "$first" ]] || fail "the second box is not above the first: ${stacked[*]}, first $first"
check_lines
echo "two lines, the second box above the first: $(tr '\r\n' '  ' <"$log")"
[[ "$(cue answer)" == 0 ]] || fail "no box to answer: $(cat "$work/answer.err")"
[[ "$(cat "$work/answer.out")" == "$reminder_text" ]] || fail "the box said: $(cat "$work/answer.out")"
code=$(exit_code)
[[ "$code" == 0 ]] || fail "the answered reminder ended the program with $code"
wait_for 10 has_boxes 0 || fail "a box stayed open after the program ended"
has_lines 2 || fail "the log has $(line_count) lines after OK"
echo "OK: both boxes gone, exit code 0"

echo "== a new run: its hour, then the session's end with the reminder open"
start_faked_server
start wine "$program"
start_on_cue session_end end_session
wait_for 30 strip_shown || fail "no strip on the new run$(printed)"
wait_for 60 has_boxes 1 || fail "no reminder on the new run: $(box_count) boxes$(printed)"
has_lines 3 || fail "the log has $(line_count) lines with the new run's reminder"
[[ "$(cue session_end)" == 0 ]] || fail "the session's end was refused: $(cat "$work/session_end.err")"
code=$(exit_code)
[[ "$code" == 0 ]] || fail "the session's end ended the program with $code"
has_lines 3 || fail "the log has $(line_count) lines after the session's end"
check_lines
echo "session's end with the reminder open: exit code 0, three whole lines"
echo "PASS"
