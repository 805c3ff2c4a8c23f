# Shared by the tests of the real program under Wayland compositors (sourced,
# not a test itself): sway, kwin_wayland and weston started as an ordinary
# user (65534, the only kind sway accepts), the program run as that user on
# them, and what a user sees and does there: screenshots (grim), the strip
# and the boxes found on them by their pixels, a click with the pointer and
# typing (wtype), and the program's Wayland traffic (traffic.bash). Usage:
# source lib.bash BUILD-DIR
#
# Each compositor runs in a process group of its own, ended at the end; the
# program gets only the environment a session gives it (env -i).

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../x11/lib.bash"
source "$here/../x11/desktop.bash"
source "$here/../x11/clock_picture.bash"
source "$here/traffic.bash"
# The session's programs start in a folder its user may enter: a terminal
# whose working folder is out of its reach does not start, and the tests may
# be run from a checkout under a folder only root enters.
cd /

find_strip="$build_dir/tests/find_strip"
window_colour=F0F0F0 # the strip's and the boxes' ground
runtime="$work/runtime" # the session's XDG_RUNTIME_DIR
home="$work/home"
mkdir -m 0700 "$runtime"
mkdir -m 0755 "$home"
chown 65534:65534 "$runtime" "$home"
session_env="$home/session.env" # written by the compositor's autostart
compositor_group= # the process group of the compositor started last
scale=1

# A compositor or tool the test needs: missing, the test is skipped, or
# fails where the test set-up must provide everything.
need() { # COMMAND...
    local command
    for command; do
        command -v "$command" >/dev/null && continue
        [[ "${VIGIA_TEST_SETUP:-}" == required ]] && fail "$command is not installed"
        echo "SKIP: $command is not installed"
        exit 77
    done
}

# What the compositor runs once it is up: its environment to a file.
write_autostart() {
    cat >"$home/autostart" <<AUTOSTART
#!/bin/sh
env >"$session_env.tmp" && mv "$session_env.tmp" "$session_env"
AUTOSTART
    chmod 0755 "$home/autostart"
    rm -f "$session_env"
}

# Waits for the autostart's file; exports WAYLAND_DISPLAY, XDG_RUNTIME_DIR
# and DISPLAY (empty without XWayland) for root's tools (grim, swaymsg,
# wtype, xdotool), and lets root in on the XWayland display.
read_session() { # NAME-OF-LOG [disable: no XWayland, whatever DISPLAY says]
    local tenths=600
    until [[ -s "$session_env" ]]; do
        ((tenths-- > 0)) || fail "$1 did not start within 60 s: $(tail -n 5 "$work/$1.log")"
        sleep 0.1
    done
    export XDG_RUNTIME_DIR="$runtime"
    WAYLAND_DISPLAY=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$session_env")
    DISPLAY=$(sed -n 's/^DISPLAY=//p' "$session_env")
    [[ "${2:-}" == disable ]] && DISPLAY=
    export WAYLAND_DISPLAY DISPLAY
    [[ -n "$WAYLAND_DISPLAY" ]] || fail "the compositor named no Wayland display"
    if [[ -n "$DISPLAY" ]]; then
        # XWayland starts at its first client and accepts the session's user only.
        wait_until 'as_user env DISPLAY="$DISPLAY" xhost +si:localuser:root' 30 "XWayland on $DISPLAY did not answer"
    fi
}

# Runs a command as the session's user in the session's environment.
as_user() {
    "${unprivileged[@]}" env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime" "$@"
}

# sway on an output of 1024 x 768 logical pixels: start_sway [xwayland]
# [bar] [scale=N] [second-output] [ground=RRGGBB]. It runs on its X11
# backend, in a window on a private Xvfb of the output's size: that backend
# gives the seat a pointer (the headless one has no input device, so no
# client would get a pointer and a click would reach nobody). A second
# output, X11-2, is a second window there, to the right of X11-1 in sway's
# layout; closing its window unplugs it. The bar (swaybar at the top, 30
# pixels high) reserves its space as a panel does. Keys pressed on that X
# server (seat_key) come from the seat's own keyboard, with the layout and
# options sway's configuration gives it. The ground (swaybg's solid colour
# on every output, shown before start_sway returns) is a desktop colour of
# the test's choosing, whatever sway paints an empty output with (grey on
# 1.7, black on 1.10).
bar_height=30
start_sway() {
    need sway swaymsg swaybar swaybg grim wtype foot Xvfb
    local xwayland=disable bar= option outputs=1 ground=
    for option; do
        case $option in
            xwayland) xwayland=enable ;;
            bar) bar=yes ;;
            scale=*) scale=${option#scale=} ;;
            second-output) outputs=2 ;;
            ground=*) ground=${option#ground=} ;;
            *) fail "start_sway: unknown option $option" ;;
        esac
    done
    local width=$((screen_width * scale)) height=$((screen_height * scale))
    # (sway's own X server: its environment names it even without XWayland.)
    start_nested_x_server sway "$width" "$height"
    sway_x_display=$nested_x_display
    write_autostart
    {
        echo "output X11-1 mode ${width}x${height} position 0 0 scale $scale"
        ((outputs == 1)) || echo "output X11-2 mode ${width}x${height} position $screen_width 0 scale $scale"
        echo "xwayland $xwayland"
        echo "exec $home/autostart"
        [[ -n "$bar" ]] && printf 'bar {\n    position top\n    height %d\n}\n' "$bar_height"
        [[ -n "$ground" ]] && echo "output * bg #$ground solid_color"
    } >"$work/sway.conf"
    in_group sway "${unprivileged[@]}" env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$runtime" DISPLAY="$sway_x_display" WLR_BACKENDS=x11 WLR_X11_OUTPUTS="$outputs" \
        WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/sway.conf"
    compositor_group=${desktop_groups[-1]}
    read_session sway "$xwayland"
    SWAYSOCK=$(sed -n 's/^SWAYSOCK=//p' "$session_env")
    export SWAYSOCK
    if [[ -n "$bar" ]]; then
        wait_until 'swaymsg -t get_workspaces | grep -q "\"y\": $bar_height,"' 20 "swaybar did not reserve the top $bar_height pixels"
    fi
    if [[ -n "$ground" ]]; then
        local output seen end=$((SECONDS + 20))
        for output in $(seq -f 'X11-%g' "$outputs"); do
            until screenshot ground "$output" && seen=$(colour_at ground $((width / 2)) $((height / 2))) &&
                [[ "$seen" == "${ground,,}" ]]; do
                ((SECONDS < end)) || fail "no ground #$ground on $output within 20 s: #$seen at its centre"
                sleep 0.1
            done
        done
    fi
}

# The private Xvfb a compositor runs on in a window (its X11 backend), of
# WIDTH x HEIGHT: sets nested_x_display; leaves DISPLAY unset.
start_nested_x_server() { # NAME WIDTH HEIGHT
    start_x_server "$work/$1-xvfb.log" Xvfb -screen 0 "${2}x${3}x24" -nolisten tcp -noreset ||
        fail "no X server for $1: $(cat "$work/$1-xvfb.log")"
    also_stop+=("$xvfb_pid")
    xvfb_pid=
    nested_x_display=$DISPLAY
    unset DISPLAY
}

# labwc on an output of 1024 x 768, in a window on a private Xvfb as sway
# is (start_sway), without XWayland; its autostart (a shell script in its
# configuration folder) hands the test its environment.
start_labwc() {
    need labwc grim foot Xvfb xdotool
    start_nested_x_server labwc "$screen_width" "$screen_height"
    write_autostart
    mkdir -p "$home/.config/labwc"
    printf '%s\n' "$home/autostart" >"$home/.config/labwc/autostart"
    chown -R 65534:65534 "$home/.config"
    in_group labwc "${unprivileged[@]}" env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$runtime" DISPLAY="$nested_x_display" WLR_BACKENDS=x11 WLR_X11_OUTPUTS=1 \
        WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_XWAYLAND= labwc
    compositor_group=${desktop_groups[-1]}
    read_session labwc disable
}

# Input through the seat of a compositor on its private Xvfb
# (start_nested_x_server): a click at X Y, the pointer brought there as a
# hand brings it (a few steps, then a moment's rest before the press);
# keys by their X names.
#
# weston's X11 backend (10, at least) moves its own pointer by how far the
# Xvfb's pointer moved, not to where it is: there each move first takes the
# pointer to the far corner and then to the near one, where weston's pointer
# stops at its screen's edge and from where it follows the Xvfb's. (Not on
# the others: a corner may be an active screen edge there.)
nested_pointer_moves_by_difference=
nested_pointer_home() {
    [[ -n "$nested_pointer_moves_by_difference" ]] || return 0
    DISPLAY=$nested_x_display xdotool mousemove $((screen_width - 1)) $((screen_height - 1)) sleep 0.2 \
        mousemove 0 0 sleep 0.2 || fail "the pointer did not go to the screen's corner"
}
nested_click() { # X Y
    nested_pointer_home
    DISPLAY=$nested_x_display xdotool mousemove $(($1 - 20)) "$2" sleep 0.05 mousemove $(($1 - 10)) "$2" \
        sleep 0.05 mousemove "$1" "$2" sleep 0.2 click 1 || fail "no click at $1,$2 on the compositor's X server"
}
nested_pointer_to() { # X Y
    nested_pointer_home
    DISPLAY=$nested_x_display xdotool mousemove "$1" "$2" || fail "the pointer did not move to $1,$2"
}
nested_keys() { # KEY...
    DISPLAY=$nested_x_display xdotool key "$@" || fail "no keys $* on the compositor's X server"
}

# A terminal (foot) on the compositor, taking the keyboard as a new window;
# the lines typed into it go to $home/typed.
start_nested_terminal() {
    in_group terminal "${unprivileged[@]}" env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY="$WAYLAND_DISPLAY" foot --app-id=typing-here sh -c 'exec cat >"$0"' "$home/typed"
    wait_until '[[ -e "$home/typed" ]]' 20 "the terminal did not start: $(tail -n 5 "$work/terminal.log")"
}
# A word and Enter typed on the seat's keyboard (start_nested_x_server):
# whether the line arrived in the terminal within 2 s, tried three times.
nested_line_reaches_terminal() { # WORD
    local attempt
    for attempt in 1 2 3; do
        DISPLAY=$nested_x_display xdotool type "$1$attempt" && nested_keys Return
        for _ in $(seq 20); do
            grep -qx "$1$attempt" "$home/typed" 2>/dev/null && return 0
            sleep 0.1
        done
    done
    return 1
}
nested_type_line() { # WORD
    nested_line_reaches_terminal "$1" ||
        fail "$1: nothing typed reached the terminal (it has: $(tr '\n' ' ' <"$home/typed" 2>/dev/null))"
}

# Unplugs sway's second output: its window, the newer of the two on sway's
# X server, is asked to close.
unplug_second_output() {
    local window newest=0
    for window in $(DISPLAY=$sway_x_display xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
        ((window > newest)) && newest=$((window))
    done
    DISPLAY=$sway_x_display "$build_dir/tests/send_close_request" "$newest" || fail "could not close X11-2's window"
}

# KWin 6 gives an output the scale its stored output configuration holds
# (~/.config/kwinoutputconfig.json), and 1 to one it has no record of,
# whatever --scale asked; KWin 5 reads no such file. The virtual output's
# record, with this scale: write_kwin_output_scale SCALE.
write_kwin_output_scale() {
    mkdir -p "$home/.config"
    cat >"$home/.config/kwinoutputconfig.json" <<CONFIG
[
    { "name": "outputs", "data": [ { "connectorName": "Virtual-0", "scale": $1 } ] },
    { "name": "setups", "data": [ { "lidClosed": false, "outputs": [
        { "enabled": true, "outputIndex": 0, "position": { "x": 0, "y": 0 }, "priority": 0 } ] } ] }
]
CONFIG
    chown -R 65534:65534 "$home/.config"
}

# kwin_wayland on a virtual output of 1024 x 768 logical pixels:
# start_kwin [xwayland] [scale=F] [nested] (F, the virtual output's scale,
# may be a fraction, such as 1.5). nested: on its X11 backend, in a window
# on a private Xvfb, whose pointer is then KWin's (click_on_kwin clicks
# through it, nested_click; KWin 6 gives the fake input no pointer on its
# virtual backend).
# The installed binary carries a file capability, which this machine
# refuses to run: a plain copy runs.
start_kwin() {
    need kwin_wayland dbus-run-session
    local xwayland=() option output_scale=1 backend=(--virtual)
    kwin_nested=
    for option; do
        case $option in
            xwayland) xwayland=(--xwayland) ;;
            scale=*) output_scale=${option#scale=} ;;
            nested)
                need Xvfb xdotool
                start_nested_x_server kwin "$screen_width" "$screen_height"
                kwin_nested=yes
                backend=(--x11-display "$nested_x_display")
                ;;
            *) fail "start_kwin: unknown option $option" ;;
        esac
    done
    install -m 0755 "$(command -v kwin_wayland)" "$work/kwin_wayland"
    write_autostart
    [[ "$output_scale" == 1 ]] || write_kwin_output_scale "$output_scale"
    # KWin offers its fake input only to a program whose desktop entry asks.
    if [[ -x "$build_dir/tests/kwin_click" ]]; then
        install -m 0755 "$build_dir/tests/kwin_click" "$work/kwin_click"
        mkdir -p "$home/.local/share/applications"
        printf '[Desktop Entry]\nType=Application\nName=kwin_click\nExec=%s\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n' \
            "$work/kwin_click" >"$home/.local/share/applications/kwin_click.desktop"
        chown -R 65534:65534 "$home/.local"
    fi
    in_group kwin "${unprivileged[@]}" env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$runtime" dbus-run-session -- "$work/kwin_wayland" "${backend[@]}" \
        --width "$screen_width" --height "$screen_height" --scale "$output_scale" --socket wl-kwin --no-lockscreen \
        --no-global-shortcuts --no-kactivities "${xwayland[@]}" "$home/autostart"
    compositor_group=${desktop_groups[-1]}
    read_session kwin
}

# weston at 1024 x 768, with XWayland: start_weston [nested]. Headless, its
# seat has no keyboard or pointer; nested, it runs in a window on a private
# Xvfb (its X11 backend, named x11-backend.so before weston 12), whose seat
# takes input from there (nested_click, nested_keys).
start_weston() {
    need weston Xwayland
    local backend=headless-backend.so display=()
    if [[ "${1:-}" == nested ]]; then
        need Xvfb xdotool
        start_nested_x_server weston "$screen_width" "$screen_height"
        nested_pointer_moves_by_difference=yes
        display=(DISPLAY="$nested_x_display")
        backend=x11
        [[ "$(weston --help 2>&1)" == *x11-backend.so* ]] && backend=x11-backend.so
    fi
    write_autostart
    printf '[autolaunch]\npath=%s\n' "$home/autostart" >"$work/weston.ini"
    in_group weston "${unprivileged[@]}" env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$runtime" "${display[@]}" weston --backend="$backend" --width="$screen_width" \
        --height="$screen_height" --use-pixman --socket=wl-weston -c "$work/weston.ini" --xwayland
    compositor_group=${desktop_groups[-1]}
    read_session weston
}

# Ends the compositor (its whole group) as a user's session ends.
stop_compositor() {
    kill -TERM -- "-$compositor_group" 2>/dev/null || true
}

# Starts the program in the background as the session's user, with the
# session's environment (its Wayland display, and its X display when it has
# one) and more NAME=VALUEs: run_program [NAME=VALUE...]. With
# WAYLAND_DEBUG=1 its Wayland traffic goes to $work/program.err with its
# errors.
run_program() {
    local locale=()
    [[ -n "${LOCPATH:-}" ]] && locale=(LOCPATH="$LOCPATH")
    start_program "${unprivileged[@]}" -- -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" ${DISPLAY:+DISPLAY="$DISPLAY"} \
        XDG_STATE_HOME="$home/state" NO_FAKE_STAT="$NO_FAKE_STAT" "${locale[@]}" "$@"
}

# A screenshot of all outputs, or of one, as PPM, in $work/NAME.ppm.
screenshot() { # NAME [OUTPUT]
    grim ${2:+-o "$2"} -t ppm "$work/$1.ppm" || fail "grim could not take a screenshot"
}

# The colour (rrggbb) of the pixel at X Y (device pixels) of a screenshot
# taken by screenshot NAME (its header three lines, as grim writes it).
colour_at() { # NAME X Y
    local file="$work/$1.ppm" header width
    header=$(head -n 3 "$file" | wc -c)
    read -r width _ <<<"$(sed -n '2{p;q}' "$file")"
    od -An -tx1 -j $((header + ($3 * width + $2) * 3)) -N 3 "$file" | tr -d ' \n'
}

# What find_strip sees on a screenshot: "strip X Y WIDTH HEIGHT FINE" for
# each strip; given an earlier screenshot, "centre X Y WIDTH HEIGHT" around
# the changed pixels through the screen's centre (a box that came up there).
find_on() { # NAME [EARLIER-NAME]
    local letter pairs=()
    for letter in "${!palette[@]}"; do pairs+=("$letter=${palette[$letter]}"); done
    "$find_strip" "$work/$1.ppm" ${2:+"$work/$2.ppm"} "$scale" "$window_colour" "${pairs[@]}" -- "${clock_rows[@]}"
}

# "X Y WIDTH HEIGHT" of the strip on a new screenshot; fails unless there
# is exactly one.
strip_on_screen() {
    screenshot strip
    local found
    found=$(find_on strip | awk '$1 == "strip" { print $2, $3, $4, $5 }')
    (($(wc -l <<<"$found") == 1)) && [[ -n "$found" ]] || fail "not one strip on the screen: '$found'"
    echo "$found"
}

# Waits (at most $1 seconds) until the strip shows.
wait_for_strip() {
    local end=$((SECONDS + ${1:-20}))
    until screenshot strip && find_on strip | grep -q '^strip '; do
        ((SECONDS < end)) || fail "the strip did not show within ${1:-20} s"
        sleep 0.1
    done
}

# A key pressed and released on sway's seat's own keyboard, by its X key
# name (seat_key Caps_Lock): what arrives is read with the seat's keymap
# (wtype's keys come with a keymap of wtype's own).
seat_key() { # KEY
    DISPLAY=$sway_x_display xdotool key "$1" || fail "no key $1 on sway's X server"
}

# A click with the pointer at X Y (logical pixels), through sway's seat, the
# pointer brought there as a hand brings it: a few steps from the left, then
# a moment's rest before the press (a box asks for the keyboard once the
# pointer moves in it, and a compositor may decide whom the keyboard goes to
# at the press).
click() { # X Y
    swaymsg -q seat - cursor set $(($1 - 10)) "$2" && swaymsg -q seat - cursor set $(($1 - 5)) "$2" &&
        swaymsg -q seat - cursor set "$1" "$2" || fail "sway refused to move the pointer to $1,$2"
    sleep 0.5
    swaymsg -q seat - cursor press button1 && swaymsg -q seat - cursor release button1 ||
        fail "sway refused the click at $1,$2"
}

# A click with the pointer at X Y (logical pixels) on KWin: through the X
# server it runs on when nested, else through its fake input (built when
# plasma-wayland-protocols is installed).
click_on_kwin() { # X Y
    if [[ -n ${kwin_nested:-} ]]; then
        nested_click "$1" "$2"
        return
    fi
    [[ -x "$work/kwin_click" ]] || {
        [[ "${VIGIA_TEST_SETUP:-}" == required ]] && fail "no kwin_click: is plasma-wayland-protocols installed?"
        echo "SKIP: no kwin_click (plasma-wayland-protocols is not installed)"
        exit 77
    }
    as_user WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$work/kwin_click" "$1" "$2" || fail "kwin_click could not click at $1,$2"
}

# A terminal (foot) filling sway's workspace, with the keyboard; what is
# typed into it goes line by line to $home/typed.
start_terminal() {
    swaymsg -q exec "foot --app-id=typing-here sh -c 'exec cat >\"\$0\"' $home/typed"
    wait_until terminal_focused 20 "the terminal did not get the keyboard"
}
terminal_focused() {
    focused typing-here
}
# sway's focus is on the window with this app id.
focused() { # APP-ID
    swaymsg -q "[app_id=\"^$1\$\" con_id=__focused__] nop" 2>/dev/null
}

# Types a word and Enter with wtype, which now and then loses a key: tries
# again until a line with the word arrives in the terminal; fails when none
# does (the keyboard is elsewhere).
type_into_terminal() { # WORD
    local attempt
    for attempt in 1 2 3 4 5; do
        wtype "$1$attempt" && wtype -k Return
        for _ in $(seq 10); do
            grep -qx "$1$attempt" "$home/typed" 2>/dev/null && return 0
            sleep 0.1
        done
    done
    fail "nothing typed reached the terminal (it has: $(tr '\n' ' ' <"$home/typed" 2>/dev/null))"
}

# The path the program took: "native" (a layer surface of its own on the
# Wayland display, as its traffic tells when run with WAYLAND_DEBUG=1) or
# "x11" (its strip is a window on the X display).
program_path() {
    local layer=no x_window=no
    in_traffic zwlr_layer_shell_v1 '\.get_layer_surface(' && layer=yes
    [[ -n "${DISPLAY:-}" ]] && xdotool search --name '^Vigia-pausa$' >/dev/null 2>&1 && x_window=yes
    case $layer,$x_window in
        yes,no) echo native ;;
        no,yes) echo x11 ;;
        no,no) echo none ;;
        *) echo both ;;
    esac
}

# A failure, with the end of the program's standard error (its Wayland
# traffic makes it long).
fail() {
    echo "FAIL: $*" >&2
    if [[ -s "$work/program.err" ]]; then
        echo "--- the end of the program's standard error:" >&2
        grep -v '^\[' "$work/program.err" | tail -n 20 >&2
        tail -n 10 "$work/program.err" >&2
    fi
    exit 1
}

# The path the program takes, told once its strip shows (or it ends).
path_taken() {
    local tries
    for tries in $(seq 100); do
        [[ "$(program_path)" != none ]] && break
        running || break
        sleep 0.1
    done
    program_path
}
