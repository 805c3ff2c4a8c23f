#!/usr/bin/env bash
# Several copies of the program started together on one display, logging to
# the same file, reach their hour at the same moment (libfaketime runs their
# clocks 360 times faster). The first time another process holds the file
# locked: every copy shows the error box with "I/O error 32", names the
# file on standard error and runs on. An hour later the file is free and
# the copies all write at once: each copy that shows its reminder has
# exactly one whole line in the file, none interleaved, the line that was
# there before kept; a copy that found the file in use by another copy
# shows its error again and tries once more an hour later. Every copy ends
# with exit code 0 when its reminder is answered.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

copies=3
reminder_title='^Já passou uma hora!$'
earlier_line=$'23:59:5906/18/31\r' # what the file holds already
# The C locale's line for the second hour after 08:00 on 19 June 2031, or
# a later one for a copy that had to wait another hour.
new_line=$'^1[0-3]:[0-5][0-9]:[0-5][0-9]06/19/31\r$'

pids=()
stop_copies() {
    local pid
    for pid in "${pids[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    if [[ -n "${holder_pid:-}" ]]; then
        kill "$holder_pid" 2>/dev/null || true
    fi
    stop_all
}
trap stop_copies EXIT

fail() {
    echo "FAIL: $*" >&2
    local copy
    for copy in $(seq "$copies"); do
        [[ -s "$work/copy-$copy.err" ]] && { echo "--- copy $copy's standard error:" >&2; cat "$work/copy-$copy.err" >&2; }
    done
    exit 1
}

copies_running() {
    local pid count=0
    for pid in "${pids[@]}"; do
        kill -0 "$pid" 2>/dev/null && count=$((count + 1))
    done
    echo "$count"
}

start_xvfb
state="$work/state"
log="$state/vigia.ini"
mkdir -p "$state"
printf '%s\n' "$earlier_line" >"$log"

# Another process holds the file locked (as a copy writing it would).
(
    exec 9<>"$log"
    flock --exclusive 9
    exec sleep 600
) &
holder_pid=$!
for _ in $(seq 50); do
    flock --nonblock "$log" true 2>/dev/null || break
    sleep 0.1
done
flock --nonblock "$log" true 2>/dev/null && fail "the file could not be locked for the test"

for copy in $(seq "$copies"); do
    env XDG_STATE_HOME="$state" LANG= LC_ALL= TZ=UTC \
        LD_PRELOAD="$faketime_library" FAKETIME="@2031-06-19 08:00:00 x360" \
        "$program" >"$work/copy-$copy.out" 2>"$work/copy-$copy.err" &
    pids+=($!)
done

# The strips: every window with the program's title, before any box.
for _ in $(seq 200); do
    strips=$(xdotool search --onlyvisible --name '^Vigia-pausa$' 2>/dev/null || true)
    (($(grep -c . <<<"$strips") == copies)) && break
    sleep 0.1
done
(($(grep -c . <<<"$strips") == copies)) || fail "not $copies strips: $strips"

error_boxes() {
    xdotool search --onlyvisible --name '^Vigia-pausa$' 2>/dev/null | grep -vxF "$strips" || true
}

# The first hour: the file in use.
for _ in $(seq 400); do
    (($(error_boxes | grep -c .) == copies)) && break
    sleep 0.1
done
(($(error_boxes | grep -c .) == copies)) || fail "not $copies error boxes within 40 s: $(error_boxes)"
[[ -n "$(xdotool search --name "$reminder_title" 2>/dev/null)" ]] && fail "a reminder while the file was in use"
for copy in $(seq "$copies"); do
    [[ "$(cat "$work/copy-$copy.err")" == "Vigia-pausa: $log: I/O error 32" ]] ||
        fail "copy $copy does not report the file in use"
done
[[ "$(cat "$log")" == "$earlier_line" ]] || fail "the file changed while it was in use: $(od -c "$log" | head)"
(($(copies_running) == copies)) || fail "a copy ended after the error"

# Free the file, answer the errors; then whatever box comes is answered
# until every copy has ended (a few program hours at most).
kill "$holder_pid"
wait "$holder_pid" 2>/dev/null || true
holder_pid=
tenths=1200
while (($(copies_running) > 0 && tenths-- > 0)); do
    for box in $(error_boxes) $(xdotool search --onlyvisible --name "$reminder_title" 2>/dev/null || true); do
        xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
    done
    sleep 0.1
done
(($(copies_running) == 0)) || fail "copies still running after two minutes: $(copies_running)"
for index in "${!pids[@]}"; do
    code=0
    wait "${pids[$index]}" || code=$?
    ((code == 0)) || fail "copy $((index + 1)) ended with exit code $code"
done
pids=()

# One line a copy, each whole, after the line that was there.
[[ "$(head -n 1 "$log")" == "$earlier_line" ]] || fail "the earlier line is gone: $(od -c "$log" | head)"
lines=$(LC_ALL=C grep -c '' "$log")
((lines == copies + 1)) || fail "$((lines - 1)) new lines for $copies copies: $(od -c "$log")"
tail -n +2 "$log" | LC_ALL=C grep -qvE "$new_line" && fail "a line is not whole: $(od -c "$log")"
[[ "$(tail -c 1 "$log" | od -An -tx1)" == " 0a" ]] || fail "the log does not end in a line end"
# Any error after the first hour is the file in use by another copy.
for copy in $(seq "$copies"); do
    grep -vxF "Vigia-pausa: $log: I/O error 32" "$work/copy-$copy.err" && fail "copy $copy reports another error"
done
retries=$(cat "$work"/copy-*.err | wc -l)
echo "PASS: $copies copies at the same hour ($((retries - copies)) found the file in use by another copy)"
