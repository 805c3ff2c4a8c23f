#!/usr/bin/env bash
# When the log's folder may not be written (the program runs as an
# unprivileged user; the folder belongs to root), the hour brings an error
# box titled "Vigia-pausa" instead of the reminder: the program runs on, the
# strip keeps crawling, and an hour after the failed run the next error box
# comes. SIGTERM then ends the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

start_xvfb
state="$work/state"
mkdir -m 0755 "$state" # root's: the unprivileged user may not write it
home="$work/home"      # the user's own: caches go there
mkdir "$home"
chown 65534:65534 "$home"
start_program "${unprivileged[@]}" -- HOME="$home" XDG_STATE_HOME="$state" TZ=UTC \
    LD_PRELOAD="$faketime_library" FAKETIME="@2026-12-15 08:00:00 x360"
strip=$(strip_window)

# The error box: a second window with the program's title.
error_box() {
    local tries
    for tries in $(seq 400); do
        local found
        found=$(xdotool search --onlyvisible --name '^Vigia-pausa$' 2>/dev/null | grep -vx "$strip" || true)
        [[ -n "$found" ]] && { echo "$found"; return 0; }
        sleep 0.1
    done
    fail "no error box within 40 s"
}

for hour in 1 2; do
    box=$(error_box)
    read -r x y w h < <(window_geometry "$box")
    ((x == (screen_width - w) / 2 && y == (screen_height - h) / 2)) || fail "the error box at $x,$y ($w x $h) is not centred"
    grep -q '_NET_WM_STATE_ABOVE' <<<"$(xprop -id "$box" _NET_WM_STATE)" || fail "the error box does not ask to be kept above"
    # The error icon: red in the box.
    pixels=$(painted_pixels "$box")
    grep -Eq '^#(C|D|E|F)[0-9A-F]0000$' <<<"$pixels" || fail "the error box shows no error icon"
    [[ -n "$(xdotool search --name 'passou uma hora' 2>/dev/null)" ]] && fail "the reminder came although the log was not written"
    [[ -e "$state/vigia.ini" ]] && fail "a log file appeared in a folder the program may not write"
    (($(grep -c 'File access denied' "$work/program.err") == hour)) ||
        fail "the failure is not reported as 'File access denied' ($hour times): $(cat "$work/program.err")"

    strip_moves "$strip" || fail "the strip stands still while the error box is open"

    xdotool windowfocus --sync "$box" key Return
    sleep 0.5
    running || fail "the program ended after the error box was answered"
    [[ -z "$(xdotool search --onlyvisible --name '^Vigia-pausa$' | grep -vx "$strip")" ]] || fail "the error box stayed open"
done

kill -TERM "$program_pid"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM"
echo "PASS: the log's folder not writable"
