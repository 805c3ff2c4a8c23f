#!/usr/bin/env bash
# A window another client takes away comes back: the strip unmapped is shown
# again, destroyed is made again; so is the reminder box, which stays until
# the user answers it (exit code 0). Each kind of request the display refuses
# on the way (about a window already gone) is reported once, and the program
# goes on. A strip the window manager iconifies, the user's choice, stays
# iconified. (An hour passes in twenty seconds.)
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop.bash"

destroy_window=$(test_file destroy_window)
destroys=5

# Whether a window is on the screen.
viewable() { # WINDOW
    xwininfo -id "$1" 2>/dev/null | grep 'Map State: IsViewable' >/dev/null
}
# Waits for a window named like $1 other than $2 to be on the screen; prints it.
other_window() { # NAME GONE
    local tenths=100 id
    while ((tenths-- > 0)); do
        for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null || true); do
            [[ "$id" != "$2" ]] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    fail "no window named like '$1' came after $2 was destroyed"
}
unmapped_comes_back() { # WINDOW WHAT
    xdotool windowunmap "$1" || fail "could not unmap the $2"
    wait_until "viewable $1" 10 "the unmapped $2 was not shown again"
}

start_xvfb
start_program -- XDG_STATE_HOME="$work/state" LD_PRELOAD="$faketime_library" FAKETIME="+0 x180"
strip=$(strip_window)
unmapped_comes_back "$strip" strip
for ((i = 0; i < destroys; ++i)); do
    "$destroy_window" "$strip" || fail "could not destroy the strip's window"
    strip=$(other_window '^Vigia-pausa$' "$strip")
done
strip_moves "$strip" || fail "the strip made again does not crawl"

box=$(first_window "$reminder_title" 40)
unmapped_comes_back "$box" box
"$destroy_window" "$box" || fail "could not destroy the box's window"
box=$(other_window "$reminder_title" "$box")
running || fail "the program ended after its windows were taken away"
refusals=$(grep -c 'the display refused a request' "$work/program.err" || true)
echo "$refusals refusals reported after $destroys destroyed strips and a destroyed box"
((refusals > 0)) || fail "no word about the refused requests: $(cat "$work/program.err")"
((refusals < destroys)) || fail "the same refusals reported again and again"
xdotool windowfocus --sync "$box" key Return
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after answering the box"

# Under a window manager, the user iconifies the strip from the task bar.
start_program -- XDG_STATE_HOME="$work/state-2"
in_group openbox openbox
wait_until manager_running 20 "openbox did not start"
strip=$(strip_window)
wait_until "viewable $strip" 10 "the strip is not shown under openbox"
xdotool windowminimize --sync "$strip" || fail "could not iconify the strip"
sleep 2
viewable "$strip" && fail "the iconified strip was shown again"
xprop -id "$strip" WM_STATE | grep 'Iconic' >/dev/null || fail "the strip is not iconified: $(xprop -id "$strip" WM_STATE)"
running || fail "the program ended with its strip iconified"
echo "PASS: windows taken away come back"
