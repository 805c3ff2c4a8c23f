#!/usr/bin/env bash
# The real Windows program under Wine, on a private Xvfb with openbox: the
# strip as first shown (262 x 21 on the top edge, the clock's pixels), the
# crawl, the task-bar entry, the task-bar Close (exit code 0, no log line);
# started minimised, only the task-bar entry until restored; started
# maximised, the strip the size of the screen; the session's end (exit code
# 0, no log line); the system's colours (a high-contrast theme's).
#
#   tests/windows/real_program.sh PROGRAM.exe [COMMAND...]
# COMMAND... runs Wine's tools (wine, wineserver, winepath) when given before
# them: another Wine than this machine's, which must see PROGRAM.exe and
# TMPDIR at the same paths. Needs WINEPREFIX set to a prefix that is ready
# (scripts/test-windows), as this shell sees it; VIGIA_WINE_PATIENCE is how
# many seconds Wine may take to show a window or end a program (default 30).
set -euo pipefail
program=${1:?usage: $0 PROGRAM.exe [COMMAND...]}
shift
run=("$@")
: "${WINEPREFIX:?a ready Wine prefix}"
patience=${VIGIA_WINE_PATIENCE:-30}
here=$(dirname "$0")
source "$here/../../scripts/xvfb.bash"
source "$here/lib.bash"

log="$WINEPREFIX/drive_c/windows/vigia.ini"
work=$(mktemp -d)
wine_pid=
openbox_pid=
saved_colours=
finish() {
    # A program still running is ended with everything else in the prefix.
    if [[ -n "$wine_pid" ]] && kill -0 "$wine_pid" 2>/dev/null; then
        "${run[@]}" wineserver -k || true
    fi
    # The prefix's colours as they were, when a test changed them.
    [[ -z "$saved_colours" ]] || "${run[@]}" wine reg import "$saved_colours" || true
    [[ -n "$openbox_pid" ]] && kill -- "-$openbox_pid" 2>/dev/null || true
    stop_xvfb_server
    rm -rf "$work"
}
trap finish EXIT

start_xvfb_server "$work/xvfb.log" || fail "no X server: $(cat "$work/xvfb.log")"
# Without a window manager every window that closes stalls Wine for 2 s.
setsid openbox >"$work/openbox.log" 2>&1 &
openbox_pid=$!
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

# Wine's session (its server's services) started on this display before the
# program, so that the program's own start is what is timed below.
started=$SECONDS
"${run[@]}" wine cmd /c exit
echo "Wine session ready in $((SECONDS - started)) s"

# Starts the program through LAUNCHER... (its exit code lands in $work/exit).
start() {
    rm -f "$work/exit"
    ("$@" >"$work/program.out" 2>&1; echo $? >"$work/exit") &
    wine_pid=$!
}
# The X window of the program's strip: 262 x 21, or the size given (found by
# its X window, as a pop-up owned by another window need not be in the
# manager's client list).
strip_window() {
    xwininfo -root -tree 2>/dev/null | awk -v size="${1:-262x21}" '
        /"Vigia-pausa"/ && index($0, " " size "+") && !found {print $1; found = 1}'
}
# The task-bar entries: clients that the task bar is asked to show.
taskbar_entries() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
        xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q SKIP_TASKBAR && continue
        xprop -id "$id" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
    done
}
has_strip() { [[ -n "$(strip_window "$@")" ]]; }
has_taskbar_entry() { [[ -n "$(taskbar_entries)" ]]; }
exit_code() {
    wait_for "$patience" test -s "$work/exit" || fail "the program did not end"
    cat "$work/exit"
}
pixel() { # PNG X Y -> "r,g,b"
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
# The clock picture at the strip's corner: ground, rim, the red mark at
# nine, the silver mark at three.
declare -A clock_pixels=([0,0]="191,191,191" [6,0]="0,0,0" [2,8]="255,0,0" [13,8]="192,192,192" [8,4]="0,0,0")
clock_drawn() { # WINDOW PNG: captures the window, true when the clock is drawn in it
    local at
    import -window "$1" "$2" 2>/dev/null || return 1
    for at in "${!clock_pixels[@]}"; do
        [[ "$(pixel "$2" "${at%,*}" "${at#*,}")" == "${clock_pixels[$at]}" ]] || return 1
    done
}
# Captures the strip once the clock is drawn (a busy machine paints late).
check_clock() { # WINDOW PNG
    local at
    wait_for 10 clock_drawn "$1" "$2" && return 0
    for at in "${!clock_pixels[@]}"; do
        echo "clock pixel ($at): $(pixel "$2" "${at%,*}" "${at#*,}" 2>&1), expected ${clock_pixels[$at]}" >&2
    done
    fail "the clock is not drawn at the strip's corner"
}
# The task bar's entry's X window.
taskbar_entry() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
        xprop -id "$id" _NET_WM_STATE | grep -q SKIP_TASKBAR || echo "$id"
    done
}
position() { # WINDOW -> "x y"
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}

rm -f "$log"
echo "== the strip, the crawl, the task-bar entry, the task-bar Close"
started=$SECONDS
start "${run[@]}" wine "$program"
wait_for "$patience" has_strip || fail "no 262 x 21 strip appeared: $(xwininfo -root -tree | grep -i vigia)"
strip=$(strip_window)
read -r x y < <(position "$strip")
echo "strip $strip first seen at ($x, $y), $((SECONDS - started)) s after the start"
((y == 0 && x % 10 == 0)) || fail "the strip started elsewhere than the top edge's steps from (0, 0): ($x, $y)"
check_clock "$strip" "$work/strip.png"
[[ "$(identify -format '%wx%h' "$work/strip.png")" == 262x21 ]] || fail "strip is $(identify -format '%wx%h' "$work/strip.png")"
sleep 1
read -r x2 y2 < <(position "$strip")
((x2 > x && y2 == 0)) || fail "the strip did not crawl right along the top: ($x, $y) then ($x2, $y2)"
echo "crawled from ($x, $y) to ($x2, $y2) in a second"
entries=$(taskbar_entries)
[[ "$entries" == "Vigia-pausa" ]] || fail "task-bar entries: '$entries'"
entry=$(xdotool search --name '^Vigia-pausa$' | while read -r id; do
    xprop -id "$id" _NET_WM_STATE | grep -q SKIP_TASKBAR || echo "$id"
done | sed -n 1p)
wmctrl -i -c "$(printf '0x%x' "$entry")"
code=$(exit_code)
[[ "$code" == 0 ]] || fail "the task-bar Close ended the program with $code"
[[ ! -e "$log" ]] || fail "the task-bar Close wrote the log"
echo "task-bar Close: exit code 0, no log"

echo "== started minimised (show command 7, as a shortcut set to Minimized gives it)"
# Wine's own "start /min" passes show command 2, so a small launcher of ours
# passes 7 the way the system's shell does.
# Built for the program's machine, so that the same Wine runs it.
launcher="$work/start_with_show_command.exe"
case "$(/usr/bin/python3 "$here/tools/pe_info.py" "$program" | sed -n 's/^machine //p')" in
i386) compiler=i686-w64-mingw32-gcc-posix ;;
*) compiler=x86_64-w64-mingw32-gcc-posix ;;
esac
"$compiler" -municode -o "$launcher" "$here/tools/start_with_show_command.c"
map_state() { xwininfo -id "$1" | awk '/Map State:/ {print $3}'; }
strip_viewable() { [[ "$(map_state "$(strip_window "$@")")" == IsViewable ]]; }
start "${run[@]}" wine "$launcher" 7 "$("${run[@]}" winepath -w "$program")"
wait_for "$patience" has_taskbar_entry || fail "no task-bar entry when started minimised"
entry=$(taskbar_entry)
sleep 2 # the timers run; the strip stays hidden
xprop -id "$entry" WM_STATE | grep -q 'window state: Iconic' || fail "the task-bar entry is not minimised: $(xprop -id "$entry" WM_STATE)"
strip=$(strip_window)
[[ -z "$strip" ]] || ! strip_viewable || fail "the strip is shown although the program was started minimised"
wmctrl -i -a "$entry"
wait_for "$patience" strip_viewable || fail "the strip was not shown when the program was restored"
read -r x y < <(position "$(strip_window)")
((x > 0 || y > 0)) || fail "the strip was shown at its stored place, not where the crawl had taken it"
echo "minimised: only the task-bar entry; restored: the strip at ($x, $y)"
wmctrl -i -c "$entry"
code=$(exit_code)
[[ "$code" == 0 ]] || fail "the task-bar Close ended the program with $code"

if ((${#run[@]})); then
    # Another Wine (the 32-bit chroot's, slow to start a program): the checks
    # above. What follows is the Windows backend's own, the same in both programs.
    echo "PASS"
    exit 0
fi

echo "== started maximised (show command 3): the strip the size of the screen, crawling along the top"
screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
start "${run[@]}" wine "$launcher" 3 "$("${run[@]}" winepath -w "$program")"
wait_for "$patience" has_strip "$screen" || fail "no strip the size of the screen ($screen): $(xwininfo -root -tree | grep Vigia)"
strip=$(strip_window "$screen")
wait_for 10 strip_viewable "$screen" || fail "the maximised strip is not shown"
read -r x y < <(position "$strip")
sleep 1
read -r x2 y2 < <(position "$strip")
((y == 0 && y2 == 0 && x2 > x)) || fail "the maximised strip did not crawl right along the top: ($x, $y) then ($x2, $y2)"
check_clock "$strip" "$work/maximised.png"
echo "maximised: the strip is $screen, with the clock at its corner, crawling from ($x, $y) to ($x2, $y2)"
wmctrl -i -c "$(taskbar_entry)"
code=$(exit_code)
[[ "$code" == 0 ]] || fail "the task-bar Close ended the maximised program with $code"

echo "== the session's end: the program consents and ends with 0, no log line"
rm -f "$log"
start "${run[@]}" wine "$program"
wait_for "$patience" has_strip || fail "no strip appeared"
"${run[@]}" wineboot --end-session || fail "the session's end was refused"
code=$(exit_code)
[[ "$code" == 0 ]] || fail "the session's end ended the program with $code"
[[ ! -e "$log" ]] || fail "the session's end wrote the log"
echo "session's end: exit code 0, no log"

echo "== the system's colours: a high-contrast theme's button face and window text"
colours='HKEY_CURRENT_USER\Control Panel\Colors'
"${run[@]}" wine reg export "$colours" "$("${run[@]}" winepath -w "$work/colours.reg")" /y >/dev/null
saved_colours=$("${run[@]}" winepath -w "$work/colours.reg")
printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"ButtonFace"="0 0 128"\r\n"WindowText"="255 255 0"\r\n' \
    "$colours" >"$work/high-contrast.reg"
"${run[@]}" wine reg import "$("${run[@]}" winepath -w "$work/high-contrast.reg")"
start "${run[@]}" wine "$program"
wait_for "$patience" has_strip || fail "no strip appeared"
strip=$(strip_window)
drawn() { import -window "$strip" "$work/coloured.png" 2>/dev/null && [[ "$(pixel "$work/coloured.png" 6 0)" == 0,0,0 ]]; }
wait_for 10 drawn || fail "the strip was not drawn"
face=$(pixel "$work/coloured.png" 20 10)
[[ "$face" == "0,0,128" ]] || fail "the strip's face is $face, not the system's button face 0,0,128"
text=$(convert "$work/coloured.png" -crop 200x13+24+0 +repage -fill black +opaque 'rgb(255,255,0)' \
    -fill white -opaque 'rgb(255,255,0)' -format '%[fx:int(mean*w*h+0.5)]' info:)
((text > 20)) || fail "the strip's text has $text pixels in the system's window text 255,255,0"
echo "system colours: face $face, $text text pixels in 255,255,0"
wmctrl -i -c "$(taskbar_entry)"
code=$(exit_code)
[[ "$code" == 0 ]] || fail "the task-bar Close ended the program with $code"

echo "PASS"
