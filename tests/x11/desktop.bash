# Shared by the tests on real desktops (sourced after lib.bash, not a test
# itself): a window manager and a panel on the private X server, or GNOME's
# compositor with the program on its XWayland display; then what a user of
# that desktop sees: the strip going round the area the desktop allows, and
# at the hour a reminder above the maximised window they type in, which keeps
# the keyboard, answered with a click on OK.

reminder_title='^Já passou uma hora!$'
desktop_groups=() # process groups started here (window managers, panels, the xterm)

# Ends the process groups started here. A manager or compositor may outlive
# its group's leader (dbus-run-session) for a moment: each group is waited
# for until empty, then killed.
stop_desktop() {
    local group tenths
    for group in "${desktop_groups[@]}"; do
        kill -TERM -- "-$group" 2>/dev/null || true
    done
    for group in "${desktop_groups[@]}"; do
        tenths=50
        while pgrep -g "$group" >/dev/null && ((tenths-- > 0)); do sleep 0.1; done
        kill -KILL -- "-$group" 2>/dev/null || true
        wait "$group" 2>/dev/null || true
    done
    desktop_groups=()
}
trap 'stop_desktop; stop_all' EXIT

# Runs a command in a process group of its own, in the background, its
# output in $work/NAME.log: in_group NAME COMMAND...
in_group() {
    local name=$1
    shift
    setsid "$@" >"$work/$name.log" 2>&1 &
    desktop_groups+=("$!")
}

# Waits (at most $2 seconds) until the command $1 succeeds.
wait_until() { # COMMAND SECONDS WHAT
    local tenths=$((${2:-20} * 10))
    until eval "$1" >/dev/null 2>&1; do
        ((tenths-- > 0)) || fail "$3 within ${2:-20} s"
        sleep 0.1
    done
}

# A window manager has taken the display.
manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# The top of the screen reserved by a panel (tint2, set as the issue that
# brought these tests measured the common desktops).
start_top_panel() {
    cat >"$work/tint2rc" <<'PANEL'
panel_items = T
panel_size = 100% 30
panel_position = top center horizontal
strut_policy = follow_size
PANEL
    in_group tint2 tint2 -c "$work/tint2rc"
    wait_until 'xprop -root _NET_WORKAREA | grep -q "= 0, 30, 1024, 738"' 20 "no top panel reserving 30 pixels"
}

# GNOME's Wayland session: mutter headless with XWayland; sets DISPLAY (and
# XAUTHORITY when it has one) to its XWayland display.
start_wayland_session() {
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    # mutter runs the command once its displays are up, with their names set.
    in_group mutter dbus-run-session -- mutter --headless --wayland --virtual-monitor 1024x768 -- \
        sh -c 'env > "$1.tmp" && mv "$1.tmp" "$1" && exec sleep infinity' sh "$work/session.env"
    wait_until '[[ -s "$work/session.env" ]]' 60 "no XWayland display from mutter: $(tail -n 5 "$work/mutter.log")"
    DISPLAY=$(sed -n 's/^DISPLAY=//p' "$work/session.env")
    export DISPLAY
    local authority
    authority=$(sed -n 's/^XAUTHORITY=//p' "$work/session.env")
    [[ -n "$authority" ]] && export XAUTHORITY="$authority"
    wait_until manager_running 30 "mutter did not manage its XWayland display"
}

# "SECONDS X Y" of the strip, about every 50 ms for $2 seconds.
sample_strip() { # STRIP SECONDS
    local end=$((SECONDS + $2)) x y
    while ((SECONDS < end)); do
        read -r x y _ < <(window_geometry "$1")
        echo "$EPOCHREALTIME $x $y"
        sleep 0.05
    done
}

# --- the crawl never stops: a minute of the program's time, twice as fast
# (slow enough that the desktop's answer to a step comes before the next
# step, as at the real pace), visits every leg, goes round, and never stands
# still for a second; the number of circuits is told.
check_crawl() {
    local speed=2
    start_program -- XDG_STATE_HOME="$work/state" LD_PRELOAD="$faketime_library" FAKETIME="+0 x$speed"
    local strip positions report
    strip=$(strip_window)
    positions=$(sample_strip "$strip" $((60 / speed)))
    kill -TERM "$program_pid"
    wait_for_exit 20
    ((exit_code == 0)) || fail "exit code $exit_code after SIGTERM"
    # The way of each change of place names the leg: right along the top,
    # down the right side, left along the bottom, up the left side.
    report=$(awk -v speed="$speed" '
        NR > 1 && ($2 != x || $3 != y) {
            leg = $2 > x ? "top" : $3 > y ? "right" : $2 < x ? "bottom" : "left"
            if ($2 != x && $3 != y) leg = current # round a corner between two looks
            if (leg != current) { legs = legs " " leg; current = leg }
            since = $1
        }
        NR == 1 { since = $1; still_at = $2 "," $3 }
        { x = $2; y = $3; if (($1 - since) * speed > still) { still = ($1 - since) * speed; still_at = x "," y } }
        END {
            circuits = gsub(/top right bottom left/, "&", legs)
            printf "%d %.1f %s %s\n", circuits, still, still_at, legs }' <<<"$positions")
    local circuits still still_at legs
    read -r circuits still still_at legs <<<"$report"
    echo "crawl: $circuits circuits in 60 s; stood still at most $still s (at $still_at); legs: $legs"
    for leg in top right bottom left; do
        [[ " $legs " == *" $leg "* ]] || fail "the strip never went along the $leg leg (legs: $legs; last at $(tail -n 1 <<<"$positions"))"
    done
    ((circuits >= 1)) || fail "not one circuit in a minute (legs: $legs)"
    awk -v still="$still" 'BEGIN { exit !(still < 1) }' || fail "the strip stood still for $still s at $still_at"
}

# The client windows bottom to top, as the window manager stacks them.
stacking() {
    local list id
    list=$(xprop -root _NET_CLIENT_LIST_STACKING 2>&1) || fail "no stacking list: $list"
    for id in $(grep -o '0x[0-9a-f]*' <<<"$list"); do printf '%d\n' "$id"; done
}

# The window with the keyboard, and the one the manager calls active.
focused_window() {
    xdotool getwindowfocus -f
}
active_window() {
    xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \([0-9a-fx]*\).*/\1/p' | { read -r id; printf '%d\n' "$id"; }
}

# The keyboard is in the xterm (its window or one inside it).
xterm_has_focus() { # XTERM
    local focus
    focus=$(focused_window) || return 1
    ((focus == $1)) && return 0
    xwininfo -children -id "$1" 2>/dev/null | grep -qi "$(printf '0x%x' "$focus") "
}

# --- at the hour: a maximised xterm has the keyboard; the box comes above
# it without taking the keyboard; typing goes on in the xterm; a click on
# OK ends the program with exit code 0.
check_reminder() {
    in_group xterm xterm -T 'typing here' -geometry 80x24+100+100
    local xterm
    xterm=$(first_window '^typing here$' 20)
    wmctrl -i -r "$xterm" -b add,maximized_vert,maximized_horz
    wmctrl -i -a "$xterm"
    wait_until "xterm_has_focus $xterm" 10 "the xterm did not get the keyboard"

    make_locale pt_BR
    # An hour in 10 seconds: 360 times faster.
    start_program -- XDG_STATE_HOME="$work/state-hour" LANG=pt_BR.UTF-8 LC_ALL= TZ=UTC \
        LD_PRELOAD="$faketime_library" FAKETIME="@2031-06-19 08:00:00 x360"
    local strip box
    strip=$(strip_window)
    sleep 1
    xterm_has_focus "$xterm" || fail "the strip took the keyboard from the xterm when it appeared (focus: $(focused_window))"
    box=$(first_window "$reminder_title" 40)
    sleep 0.5 # the manager settles the new window
    echo "reminder: box state $(xprop -id "$box" _NET_WM_STATE | sed 's/.*= //'); focus $(focused_window), xterm $xterm"
    check_above "$box" "$xterm" "the box"
    xterm_has_focus "$xterm" || fail "the box took the keyboard from the xterm (focus: $(focused_window), active: $(active_window))"

    # Typing goes on in the xterm: Enter does not answer the box.
    xdotool key Return
    sleep 0.5
    running || fail "a key typed in the xterm answered the box"
    xterm_has_focus "$xterm" || fail "the keyboard left the xterm after a key"

    # Left open, the next hour's box comes above the first.
    local second
    for _ in $(seq 150); do
        second=$(xdotool search --onlyvisible --name "$reminder_title" | clients_first --only | grep -vx "$box") && break
        sleep 0.1
    done
    second=${second%%$'\n'*}
    [[ -n "$second" ]] || fail "no second box an hour later"
    sleep 0.5
    check_above "$second" "$box" "the second box"
    xterm_has_focus "$xterm" || fail "the second box took the keyboard from the xterm (focus: $(focused_window))"

    # A click on OK, centred at the bottom: 12 pixels of margin under a 26-pixel button.
    local x y w h
    read -r x y w h < <(window_geometry "$second")
    xdotool mousemove --sync $((x + w / 2)) $((y + h - 12 - 13)) click 1
    wait_for_exit 20
    ((exit_code == 0)) || fail "exit code $exit_code after a click on OK"
    # With the boxes gone the keyboard is where the user left it.
    wait_until "xterm_has_focus $xterm" 5 "the xterm did not have the keyboard after the boxes closed (focus: $(focused_window))"
}

# Window $1 is stacked above window $2 by the manager: check_above UPPER LOWER WHAT
check_above() {
    local order upper_at lower_at
    order=$(stacking)
    upper_at=$(awk -v id="$1" '$1 == id { print NR; exit }' <<<"$order")
    lower_at=$(awk -v id="$2" '$1 == id { print NR; exit }' <<<"$order")
    [[ -n "$upper_at" && -n "$lower_at" ]] || fail "$3 ($1) or the window under it ($2) is not in the stacking list: $(tr '\n' ' ' <<<"$order")"
    ((upper_at > lower_at)) || fail "$3 is stacked below the window it should be above ($upper_at, $lower_at)"
}
