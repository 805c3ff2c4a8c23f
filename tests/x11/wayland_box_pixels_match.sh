#!/usr/bin/env bash
# The Wayland desktop's boxes show, below their title band, the X desktop's
# box pixel for pixel: the real program's reminder box on Xvfb (the hour in
# five seconds), raised and then pressed with the keyboard's focus on it;
# the start-up error box, its text in two lines, when memory runs out as the
# window is made (a preloaded library); and the error box for a log it may
# not write, at 96 pixels per inch and at 120; each against the body of the
# box the Wayland desktop paints.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/painted.bash"

paint_box="$build_dir/tests/paint_box"
[[ -x "$paint_box" ]] || fail "the painter $paint_box is not built"
reminder_caption="Já passou uma hora!"
reminder_text="É melhor você desligar seu computador agora e descansar um pouco."
error_text="File access denied."

# The Wayland desktop's box body: painted_body NAME PIXELS-PER-INCH LOOK CAPTION TEXT [error]
painted_body() {
    local name=$1 body left top width height
    shift
    body=$("$paint_box" "$1" 1 "$2" "$work/$name-box.ppm" "${@:3}") || fail "the painter failed"
    read -r left top width height <<<"$body"
    convert "$work/$name-box.ppm" -crop "${width}x${height}+${left}+${top}" +repage "$work/$name.ppm"
}

start_xvfb
for pixels_per_inch in 96 120; do
    printf 'Xft.dpi: %s\n' "$pixels_per_inch" | xrdb -nocpp -merge

    if ((pixels_per_inch == 96)); then
        painted_body reminder 96 up "$reminder_caption" "$reminder_text"
        painted_body pressed 96 pressed-focused "$reminder_caption" "$reminder_text"
        start_program -- XDG_STATE_HOME="$work/state" LD_PRELOAD="$faketime_library" FAKETIME="+0 x720"
        box=$(wait_for_window "^$reminder_caption\$" 30 | head -n 1)
        shows_painted "$box" "$work/reminder.ppm" "reminder box"
        read -r x y w h < <(window_geometry "$box")
        xdotool mousemove $((x + w / 2 - 20)) $((y + h - 20)) mousedown 1
        shows_painted "$box" "$work/pressed.ppm" "pressed reminder box"
        xdotool mouseup 1
        wait_for_exit 20
        ((exit_code == 0)) || fail "exit code $exit_code after the reminder was answered"

        # The start-up box's text is on standard error too, after the
        # program's name.
        start_program -- XDG_STATE_HOME="$work/state" LD_PRELOAD="$(test_file first_window_out_of_memory.so)"
        box=$(wait_for_window '^Application Error$' 20 | head -n 1)
        startup_text=$(sed '1s/^Vigia-pausa: //' "$work/program.err")
        [[ "$startup_text" == $'Exception std::bad_alloc in module vigia-pausa at 0x'*$'.\nstd::bad_alloc.' ]] ||
            fail "standard error does not tell the start-up box's text: $startup_text"
        painted_body startup 96 up "Application Error" "$startup_text" error
        shows_painted "$box" "$work/startup.ppm" "start-up box"
        kill -TERM "$program_pid"
        wait_for_exit 20
    fi

    # The log's folder belongs to root; the program runs as another user.
    painted_body error "$pixels_per_inch" up "Vigia-pausa" "$error_text" error
    state="$work/state-$pixels_per_inch"
    mkdir -m 0755 "$state"
    home="$work/home-$pixels_per_inch"
    mkdir "$home"
    chown 65534:65534 "$home"
    start_program "${unprivileged[@]}" -- HOME="$home" XDG_STATE_HOME="$state" \
        LD_PRELOAD="$faketime_library" FAKETIME="+0 x720"
    strip=$(strip_window 30)
    box=
    for tries in $(seq 300); do
        box=$(xdotool search --onlyvisible --name '^Vigia-pausa$' 2>/dev/null | grep -vx "$strip" | head -n 1 || true)
        [[ -n "$box" ]] && break
        sleep 0.1
    done
    [[ -n "$box" ]] || fail "no error box within 30 s at $pixels_per_inch pixels per inch"
    shows_painted "$box" "$work/error.ppm" "error box"
    kill -TERM "$program_pid"
    wait_for_exit 20
done
echo "PASS: the reminder box, raised and pressed, the start-up box, and the error box at 96 and 120 pixels per inch are the painted bodies"
