#!/usr/bin/env bash
# On weston (nested on an Xvfb, so that its seat has a keyboard and a
# pointer; the program takes its X11 path there, through XWayland), whose
# window manager gives every new window the keyboard: a user types in a
# terminal (foot) as the hour's box opens. The program's clock runs at real
# speed and jumps over the hour once the strip is up: weston's window
# manager answers each of the strip's moves (ten a second) with work of its
# own, and a clock sped up enough to reach the hour soon asks for so many
# that under weston 10 XWayland answers other clients only seconds late.
# What they type goes to the box, and never answers it. The user's own ways
# to it do: one click into its text, then Enter; or the focus put on
# another window and back, as a window switcher does, then Enter.
# Each ends the program with exit code 0 within 3 s.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

reminder_title='^Já passou uma hora!$'
start_weston nested
start_nested_terminal
sleep 0.5
nested_type_line ready

log="$home/state/vigia.ini"
for way in click switch; do
    rm -f "$log"
    start_clock
    run_program "${jumping_clock[@]}"
    strip=$(first_window '^Vigia-pausa$' 20)
    jump_clock 1
    wait_until '[[ -s "$log" ]]' 20 "no log line within 20 s of the hour ($way)"
    box=$(first_window "$reminder_title" 20)
    # Where weston put it, once its frame is placed: the same twice running.
    placed=
    for _ in $(seq 25); do
        sleep 0.2
        now=$(window_geometry "$box")
        [[ "$now" == "$placed" ]] && break
        placed=$now
    done
    read -r x y w h <<<"$placed"
    echo "$way: the box, $w x $h at $x,$y"
    # The user goes on typing a line and more keys that would answer it.
    if nested_line_reaches_terminal typing; then
        echo "$way: weston left the keyboard in the terminal"
    else
        echo "$way: weston gave the box the keyboard; the typing went there"
    fi
    nested_keys space Escape KP_Enter
    sleep 1
    running || fail "keys typed as the box opened answered it ($way)"

    case $way in
        click)
            # Into the text: midway down the part above OK (12 pixels of
            # margin under a 26-pixel button).
            nested_click $((x + w / 2)) $((y + (h - 12 - 26) / 2))
            sleep 0.3
            running || fail "a click into the box's text answered it"
            ;;
        switch)
            # The focus put on the strip and back on the box, as a window
            # switcher puts it.
            xdotool windowfocus --sync "$strip" || fail "the focus could not be put on the strip"
            sleep 0.3
            xdotool windowfocus --sync "$box" || fail "the focus could not be put back on the box"
            sleep 0.3
            running || fail "switching windows answered the box"
            ;;
    esac
    nested_keys Return
    wait_for_exit 3
    ((exit_code == 0)) || fail "exit code $exit_code after Enter ($way)"
    echo "$way: then Enter: exit code 0"
done
echo "PASS: keys typed elsewhere never answer the box on weston; a click into it, or switching to it, then Enter does"
