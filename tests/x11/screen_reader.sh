#!/usr/bin/env bash
# On openbox, what a screen reader gets of the reminder box. Without a
# session bus, and with accessibility off, the program maps no library more
# with the box open than with the strip alone. With accessibility on, an
# AT-SPI client finds the box by role and name, reads its text, and presses
# OK through its action, which ends the program with exit code 0 (and the
# start-up error box likewise, with exit code 1); Alt+Tab
# brings the keyboard to the box, where its OK is then focused; of two
# boxes only the latest's OK answers; calls that make no sense are refused;
# the application's cache answers, empty; and once the accessibility bus
# goes away the box still answers a click.
# A session bus or accessibility bus that takes the connection and never
# answers stalls nothing: the strip crawls and the box answers a click at
# once while the program waits for it, and it is given up on quietly, its
# connection closed. A screen reader's press that comes as the bus ends
# still answers the box, and a bus that stops reading holds up no click.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop.bash"
source "$(dirname "$0")/accessibility.bash"

start_xvfb
in_group openbox openbox
wait_until manager_running 20 "openbox did not start"
make_locale pt_BR

# The program, its hour ten seconds long: start_reminder NAME [-u NAME...]
start_reminder() {
    start_program -- "${@:2}" XDG_STATE_HOME="$work/state-$1" LANG=pt_BR.UTF-8 LC_ALL= TZ=UTC \
        LD_PRELOAD="$faketime_library" FAKETIME="@2031-06-19 08:00:00 x360"
}

# The program, its clock at real speed while it joins the accessibility bus
# and its hour jumped over once the strip is up; strip_sockets holds the
# sockets it has open with the strip alone:
# start_joining NAME [-u NAME | NAME=VALUE...]
start_joining() {
    start_clock
    start_program -- "${@:2}" XDG_STATE_HOME="$work/state-$1" LANG=pt_BR.UTF-8 LC_ALL= TZ=UTC "${jumping_clock[@]}"
    strip_window >/dev/null
    strip_sockets=$(open_sockets "$program_pid")
    jump_clock 1
}

# A click on a box's OK, centred at its bottom.
click_ok() { # BOX
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    xdotool mousemove --sync $((x + w / 2)) $((y + h - 12 - 13)) click 1
}

# The libraries mapped with the box open are those mapped with the strip
# alone; the box answers a click.
check_nothing_more_mapped() { # WHAT
    local strip box before after
    strip=$(strip_window)
    sleep 1
    before=$(mapped_libraries "$program_pid")
    box=$(first_window "^$reminder_caption\$" 40)
    sleep 2 # time enough to have asked the bus, had it done so
    # The answer has come: no child of the program is still asking.
    wait_until "[[ -z \$(pgrep -P $program_pid) ]]" 20 "$1: the question answered"
    after=$(mapped_libraries "$program_pid")
    [[ "$after" == "$before" ]] || fail "$1: the box mapped more: $(diff <(echo "$before") <(echo "$after") | grep '^>' || true)"
    grep libsystemd <<<"$after" && fail "$1: libsystemd is mapped"
    click_ok "$box"
    wait_for_exit 20
    ((exit_code == 0)) || fail "$1: exit code $exit_code after a click on OK"
    echo "$1: $(wc -l <<<"$after") libraries mapped, none more with the box open"
}

# --- no session bus at all
start_reminder no-bus -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR
check_nothing_more_mapped "no session bus"

# --- a session bus, accessibility off
start_accessibility false
start_reminder off
check_nothing_more_mapped "accessibility off"

# --- accessibility on: the client reads the box and presses OK.
accessibility_busctl set-property org.a11y.Bus /org/a11y/bus org.a11y.Status IsEnabled b true
start_joining on
client=$(run_atspi_box "$reminder_caption" "$reminder_text" 40 2>&1) ||
    fail "the AT-SPI client did not find and press the box: $client"
echo "$client"
[[ "$client" != *"Error in GetItems"* ]] || fail "the client could not read the application's cache"
wait_for_exit 10
((exit_code == 0)) || fail "exit code $exit_code after OK was pressed through the accessibility bus"
echo "accessibility on: the client found the box, read it and pressed OK"

# --- the start-up error box (memory runs out as the strip is made) is read
# and answered alike.
start_program -- LD_PRELOAD="$(test_file first_window_out_of_memory.so)" XDG_STATE_HOME="$work/state-startup"
run_atspi_box 'Application Error' $'re:Exception std::bad_alloc in module vigia-pausa at 0x[0-9a-f]+\\.\nstd::bad_alloc\\.' 20 ||
    fail "the AT-SPI client did not find and press the start-up error box"
wait_for_exit 10
((exit_code == 1)) || fail "exit code $exit_code after the start-up box was answered through the accessibility bus, not 1"
echo "start-up error box: found, read and answered through the accessibility bus"

# --- the keyboard brought to the box by the window manager (Alt+Tab): its
# OK is focused, and Enter answers it.
start_joining keyboard
box=$(first_window "^$reminder_caption\$" 40)
sleep 0.5
# As a user does, Alt+Tab again while the switcher lands elsewhere (the
# window manager's cycle may begin at another window), at most three times.
reached=
for try in 1 2 3; do
    xdotool key alt+Tab
    for _ in $(seq 20); do
        [[ $(focused_window) == "$box" ]] && reached=$try && break 2
        sleep 0.1
    done
    focus=$(focused_window)
    echo "Alt+Tab $try: the keyboard went to $focus ($(xdotool getwindowname "$focus" 2>&1 || true)), not to the box $box"
done
[[ -n $reached ]] || fail "Alt+Tab did not bring the keyboard to the box"
run_atspi_box --focused "$reminder_caption" "$reminder_text" 10 --no-press ||
    fail "with the keyboard in the box, the client did not find its OK focused"
xdotool key Return
wait_for_exit 10
((exit_code == 0)) || fail "exit code $exit_code after Enter in the box reached by Alt+Tab"
echo "keyboard: Alt+Tab reached the box, its OK focused, Enter answered it"

# --- peers that take the connection and never answer. The program's clock
# runs as on a desktop, so that a wait for the peer lasts as long as it
# would there.
silent_socket="$work/silent-bus.socket"
in_group silent-bus python3 -c '
import socket, sys
listener = socket.socket(socket.AF_UNIX)
listener.bind(sys.argv[1])
listener.listen()
held = []
while True:
    held.append(listener.accept()[0])
' "$silent_socket"
wait_until "[[ -S '$silent_socket' ]]" 10 "the silent session bus did not listen"
accessibility_daemon=$(accessibility_daemon_pid) || fail "the accessibility bus's daemon was not found"

# Who is waiting on the silent peer: the program's child asking whether
# accessibility is on (the program itself maps nothing of libsystemd and
# opens no socket meanwhile), or the program itself joining (on a socket
# more than the strip's).
asking() { # child|program
    local sockets
    sockets=$(open_sockets "$program_pid")
    if [[ $1 == child ]]; then
        [[ -n $(pgrep -P "$program_pid") && $(mapped_libraries "$program_pid") != *libsystemd* && $sockets == "$strip_sockets" ]]
    else
        [[ $(comm -13 <(echo "$strip_sockets") <(echo "$sockets")) == socket:* ]]
    fi
}

# The program has given up on the bus: no child of its own asks, and it
# holds only the sockets it had with the strip alone, the bus's connection
# closed. (Whether libsystemd is then unmapped is the dynamic loader's
# choice: a library marked to stay loaded stays.)
given_up() {
    [[ -z $(pgrep -P "$program_pid") && $(open_sockets "$program_pid") == "$strip_sockets" ]]
}

# What the program holds while the bus is being joined or given up on.
joining_state() {
    echo "children: $(pgrep -P "$program_pid" | xargs); sockets: $(open_sockets "$program_pid" | xargs)" \
        "(with the strip alone: $(xargs <<<"$strip_sockets")); libsystemd mapped: $(mapped_libraries "$program_pid" | grep -c libsystemd)"
}

# With the peer silent: the box, open a second, still answers a click at
# once; left open, the program gives up on the bus (its child ended, the
# connection closed), with nothing said, and the box answers a click still.
check_silent_peer() { # WHAT child|program NAME=VALUE...
    local what=$1 asker=$2 box strip run tenths
    shift 2
    for run in click give-up; do
        start_joining "silent-$run" "$@"
        strip=$(strip_window)
        box=$(first_window "^$reminder_caption\$" 40)
        sleep 1
        asking "$asker" || fail "$what: the $asker was not asking the bus ($(joining_state))"
        strip_moves "$strip" || fail "$what: the strip stood still while the bus was being joined"
        if [[ $run == give-up ]]; then
            for ((tenths = 300; tenths > 0; tenths--)); do
                given_up && break
                sleep 0.1
            done
            ((tenths > 0)) || fail "$what: the program did not give up on the bus within 30 s ($(joining_state))"
            [[ $asker == program ]] || [[ $(mapped_libraries "$program_pid") != *libsystemd* ]] ||
                fail "$what: the program mapped libsystemd though its child never answered"
            [[ ! -s "$work/program.err" ]] || fail "$what: the program said: $(cat "$work/program.err")"
        fi
        click_ok "$box"
        wait_for_exit 2
        ! running || fail "$what ($run): the box did not answer a click at once"
        ((exit_code == 0)) || fail "$what ($run): exit code $exit_code after a click on OK"
    done
    echo "$what: the strip crawled, the box answered a click at once, and the bus was given up on quietly"
}
check_silent_peer "a silent session bus" child DBUS_SESSION_BUS_ADDRESS="unix:path=$silent_socket"
kill -STOP "$accessibility_daemon"
check_silent_peer "a silent accessibility bus" program
kill -CONT "$accessibility_daemon"

# --- two boxes; calls that make no sense; the bus going away.
start_joining robust
first=$(first_window "^$reminder_caption\$" 40)
jump_clock 2
second=
for _ in $(seq 300); do
    second=$(xdotool search --onlyvisible --name "^$reminder_caption\$" | grep -vx "$first") && break
    sleep 0.1
done
second=${second%%$'\n'*}
[[ -n "$second" ]] || fail "no second box an hour later"
sleep 1
address=$(accessibility_address)
on_bus() { busctl --address="$address" "$@" 2>&1; }
apps=$(on_bus call org.a11y.atspi.Registry /org/a11y/atspi/accessible/root org.a11y.atspi.Accessible GetChildren)
name=$(grep -o '":[0-9.]*"' <<<"$apps" | tr -d '"') || true
name=${name%%$'\n'*}
[[ -n "$name" ]] || fail "no application on the accessibility bus: $apps"
accessible=/org/a11y/atspi/accessible
# The first box's OK does not answer while the second is open.
refused=$(on_bus call "$name" "$accessible/box1_ok" org.a11y.atspi.Action DoAction i 0)
[[ "$refused" == "b false" ]] || fail "the older box's OK answered the press: $refused"
for call in \
    "$accessible/root org.a11y.atspi.Accessible NoSuchMethod" \
    "$accessible/root org.a11y.atspi.Accessible GetChildAtIndex s one" \
    "$accessible/root org.a11y.atspi.Action DoAction i 0" \
    "$accessible/box2_ok org.a11y.atspi.Action DoAction s zero" \
    "$accessible/box2_ok org.a11y.atspi.Action DoAction" \
    "$accessible/box77_ok org.a11y.atspi.Action DoAction i 0" \
    "$accessible/nothing org.a11y.atspi.Accessible GetRole" \
    "$accessible/box2_alert org.freedesktop.DBus.Properties Get ss org.a11y.atspi.Accessible NoSuchProperty" \
    "$accessible/box2_alert org.freedesktop.DBus.Properties Get ss org.a11y.atspi.Nothing Name" \
    "$accessible/box2_label org.freedesktop.DBus.Properties Set ssv org.a11y.atspi.Accessible Name s x"; do
    # shellcheck disable=SC2086 # the call's words
    if answer=$(on_bus call "$name" $call); then
        fail "a call that makes no sense was answered ($call): $answer"
    fi
    running || fail "the program ended on a call that makes no sense ($call): $answer"
done
items=$(on_bus call "$name" /org/a11y/atspi/cache org.a11y.atspi.Cache GetItems)
[[ "$items" == "a((so)(so)(so)iiassusau) 0" ]] || fail "the cache's items: $items"
ok_states=$(on_bus call "$name" "$accessible/box2_ok" org.a11y.atspi.Accessible GetState)
[[ "$ok_states" == au\ 2\ * ]] || fail "the OK's states after the refused calls: $ok_states"
# The accessibility bus goes away: the boxes still answer a click.
for group in "${desktop_groups[@]}"; do
    if pgrep -g "$group" -f at-spi-bus-launcher >/dev/null; then
        kill -TERM -- "-$group"
    fi
done
sleep 1
running || fail "the program ended when the accessibility bus went away"
click_ok "$second"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after a click on OK once the accessibility bus was gone"
echo "two boxes: the older one's OK refused, senseless calls refused, a click answered once the bus was gone"

# The program started on a new session and accessibility bus, once it has
# joined the desktop there: sets box, name (its name on the bus) and
# accessibility_daemon. join_new_bus NAME
join_new_bus() {
    start_accessibility true
    start_joining "$1"
    box=$(first_window "^$reminder_caption\$" 40)
    address=$(accessibility_address)
    name=
    for _ in $(seq 200); do
        apps=$(on_bus call org.a11y.atspi.Registry /org/a11y/atspi/accessible/root org.a11y.atspi.Accessible GetChildren)
        name=$(grep -o '":[0-9.]*"' <<<"$apps" | tr -d '"') && break
        sleep 0.1
    done
    name=${name%%$'\n'*}
    [[ -n "$name" ]] || fail "$1: the program did not join the accessibility bus: $apps"
    accessibility_daemon=$(accessibility_daemon_pid) || fail "$1: the accessibility bus's daemon was not found"
}

# --- a screen reader's press that comes in the same read as the bus's end
# still answers the box: the program, stopped, is sent the press, then the
# bus ends; resumed, it reads both at once.
join_new_bus lost-press
kill -STOP "$program_pid"
on_bus --expect-reply=no call "$name" "$accessible/box1_ok" org.a11y.atspi.Action DoAction i 0 ||
    fail "the press could not be sent"
sleep 0.5 # passed on to the program's connection
kill -KILL "$accessibility_daemon"
# Its end closes its side of the connection (a zombie holds no files).
wait_until "[[ ! -e /proc/$accessibility_daemon || \$(awk '{ print \$3 }' /proc/$accessibility_daemon/stat) == Z ]]" 10 \
    "the accessibility bus's daemon did not end"
kill -CONT "$program_pid"
wait_until "! running" 10 "the box was not answered by the press that came as the accessibility bus ended"
wait_for_exit 1
((exit_code == 0)) || fail "exit code $exit_code after OK was pressed as the accessibility bus ended"
echo "a press in the same read as the bus's end: the box answered it"

# --- a joined bus that stops reading holds nothing up: with its daemon
# stopped, the box gains and loses the keyboard until the program's
# connection is full (as root, sd-bus's connection takes 16 MB, some 3,600
# changes: 10,000 fill it with room to spare), then a click on OK answers it,
# what is still unsent given up on a moment later.
join_new_bus stalled
strip=$(strip_window)
read -r x y _ _ < <(window_geometry "$box")
xdotool mousemove --sync $((x + 20)) $((y + 20)) click 1 # into its text: the user has come to it
kill -STOP "$accessibility_daemon"
changes=()
for _ in $(seq 10000); do changes+=(windowfocus "$strip" windowfocus "$box"); done
xdotool "${changes[@]}"
click_ok "$box"
tenths=300
while running && ((tenths-- > 0)); do sleep 0.1; done
kill -CONT "$accessibility_daemon"
! running || fail "the box did not answer a click while the accessibility bus was not reading"
wait_for_exit 1
((exit_code == 0)) || fail "exit code $exit_code after a click on OK while the accessibility bus was not reading"
echo "a bus that stopped reading: the box answered a click"
echo "PASS: screen readers on openbox"
