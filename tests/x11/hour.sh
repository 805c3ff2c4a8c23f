#!/usr/bin/env bash
# An hour passes (libfaketime runs the clock 180 times faster, so it takes
# twenty seconds: room enough on a busy machine to answer a box before the
# next hour brings another): the log line is written in the user's regional
# format, the reminder box appears while the strip crawls on behind it, and
# answering it (Enter, keypad Enter, Space or Escape) ends the program with
# exit code 0.
# Left open for another hour, a second line and a second box come; answering
# that one ends the program, the first box with it.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

reminder_title='^Já passou uma hora!$'
make_locale pt_BR
start_xvfb

# The log as pt_BR writes it: HH:MM:SS then dd/mm/yyyy, CR LF, nothing between.
# The clock starts at 08:00:00 on 19 June 2031 (UTC), so the first hour ends
# after 09:00 (start-up itself runs 180 times faster too) and the date is
# 19/06/2031.
check_log() { # FILE LINES
    [[ -f "$1" ]] || fail "no log file at $1"
    local lines
    lines=$(LC_ALL=C grep -c $'\r$' "$1" || true)
    ((lines == $2)) || fail "the log has $lines lines, not $2: $(od -c "$1" | head -n 5)"
    LC_ALL=C grep -qv -E $'^[0-9]{2}:[0-9]{2}:[0-9]{2}[0-9]{2}/[0-9]{2}/[0-9]{4}\r$' "$1" &&
        fail "a log line is not HH:MM:SSdd/mm/yyyy CR LF: $(od -c "$1" | head -n 5)"
    [[ "$(head -c 18 "$1")" =~ ^09:[0-5][0-9]:[0-5][0-9]19/06/2031$ ]] ||
        fail "the first line is not from 09:xx on 19/06/2031: $(head -n 1 "$1")"
    if (($2 > 1)); then
        [[ "$(sed -n 2p "$1")" =~ ^10:[0-5][0-9]:[0-5][0-9]19/06/2031 ]] || fail "the second line is not from 10:xx: $(sed -n 2p "$1")"
    fi
    [[ "$(tail -c 1 "$1" | od -An -c | tr -d ' ')" == '\n' ]] || fail "the log does not end in a line end"
}

# A box centred on the screen at a fixed size, owned by one of the
# program's windows (the strip, or the box it came up over), asking to be
# kept above other windows and not to take the keyboard when it appears,
# with no icon.
check_reminder_box() { # BOX OWNER...
    read -r x y w h < <(window_geometry "$1")
    ((x == (screen_width - w) / 2 && y == (screen_height - h) / 2)) || fail "the box at $x,$y ($w x $h) is not centred"
    local properties
    properties=$(xprop -id "$1")
    local owner owned=
    for owner in "${@:2}"; do
        grep -q "^WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "$owner")$" <<<"$properties" && owned=yes
    done
    [[ -n "$owned" ]] || fail "the box is not owned by the program's windows: $(grep TRANSIENT <<<"$properties")"
    grep -q '_NET_WM_STATE_ABOVE' <<<"$properties" || fail "the box does not ask to be kept above"
    grep -q '^_NET_WM_USER_TIME(CARDINAL) = 0$' <<<"$properties" || fail "the box does not ask to be left without the keyboard"
    # At a size that does not change.
    local normal_hints
    normal_hints=$(grep -A5 '^WM_NORMAL_HINTS' <<<"$properties" || true)
    grep -q "program specified minimum size: $w by $h" <<<"$normal_hints" &&
        grep -q "program specified maximum size: $w by $h" <<<"$normal_hints" || fail "the box's size is not fixed: $normal_hints"
    # No icon: nothing red in it.
    local pixels
    pixels=$(painted_pixels "$1")
    grep -Eq '^#(C|D|E|F)[0-9A-F]0000$' <<<"$pixels" && fail "the reminder box shows an icon"
    return 0
}

for key in Return space Escape KP_Enter; do
    state="$work/state-$key"
    mkdir -p "$state"
    start_program -- XDG_STATE_HOME="$state" LANG=pt_BR.UTF-8 LC_ALL= TZ=UTC \
        LD_PRELOAD="$faketime_library" FAKETIME="@2031-06-19 08:00:00 x180"
    strip=$(strip_window)
    box=$(wait_for_window "$reminder_title" 60)
    check_log "$state/vigia.ini" 1
    check_reminder_box "$box" "$strip"

    # Behind the box the strip goes on crawling.
    strip_moves "$strip" || fail "the strip stands still while the box is open"
    running || fail "the program ended before the box was answered"

    if [[ "$key" == Return ]]; then
        # Another hour with the box open: a second line and a second box.
        for _ in $(seq 300); do
            (($(xdotool search --onlyvisible --name "$reminder_title" | wc -l) >= 2)) && break
            sleep 0.1
        done
        boxes=$(xdotool search --onlyvisible --name "$reminder_title")
        (($(wc -l <<<"$boxes") == 2)) || fail "no second box an hour later"
        check_log "$state/vigia.ini" 2
        first_box=$box
        box=$(grep -vx "$first_box" <<<"$boxes")
        check_reminder_box "$box" "$strip" "$first_box"
    fi

    xdotool windowfocus --sync "$box" key "$key"
    wait_for_exit 20
    ((exit_code == 0)) || fail "exit code $exit_code after answering the box with $key"
    [[ -z "$(xdotool search --name 'Vigia-pausa|passou' 2>/dev/null)" ]] || fail "windows left after the end"
    check_log "$state/vigia.ini" "$([[ "$key" == Return ]] && echo 2 || echo 1)"
done
echo "PASS: the hour"
