# The real program on Xvfb driven to each look the reference sheets hold
# (sourced, after lib.bash). Each function below hands what the X server
# shows to a handler, which grabs it or holds it against its reference.

# Waits (at most 5 s) for a window to show the pixels of a PPM file, the
# matching grab left in $work/grab.ppm; fails with the fewest pixels that
# differed in a grab, that grab kept in ${TMPDIR:-/tmp}/WHAT.ppm (spaces as
# underscores).
shows_picture() { # WINDOW PPM-FILE WHAT
    local tries difference fewest= kept="${TMPDIR:-/tmp}/${3// /_}.ppm"
    for tries in $(seq 50); do
        if import -window "$1" -depth 8 "$work/grab.ppm" 2>/dev/null; then
            cmp -s "$work/grab.ppm" "$2" && return 0
            difference=$(compare -metric AE "$work/grab.ppm" "$2" null: 2>&1 || true)
            [[ "$difference" == 0 ]] && return 0
            if [[ "$difference" =~ ^[0-9]+$ ]] && [[ -z "$fewest" || "$difference" -lt "$fewest" ]]; then
                fewest=$difference
                cp "$work/grab.ppm" "$kept"
            fi
        fi
        sleep 0.1
    done
    fail "the $3 is not its picture: at best ${fewest:-all} pixels differ (that grab kept in $kept)"
}

# The strip grabbed again and again, the program's clock running SPEED times
# faster (the captions turn every 5 s of its time), until HANDLER returns
# non-zero or the program's clock reaches LIMIT seconds (250 unless given:
# its counts then stay well below 0:4:59): `HANDLER GRAB-FILE` after each
# grab. With PAUSE-MS, the program is first stopped for that long of its
# time, so its count falls behind its clock by as many seconds (the count
# is made of delivered ticks) and the counts it shows are others.
watch_strip() { # HANDLER SPEED [PAUSE-MS [LIMIT]]
    local handler=$1 speed=$2 pause=${3:-0} clock_limit=${4:-250} strip started
    start_program -- XDG_STATE_HOME="$work/state" LD_PRELOAD="$faketime_library" FAKETIME="+0 x$speed"
    started=${EPOCHREALTIME/./}
    strip=$(strip_window)
    if ((pause > 0)); then
        kill -STOP "$program_pid"
        sleep "$(awk -v ms="$pause" -v speed="$speed" 'BEGIN { printf "%.3f", ms / 1000 / speed }')"
        kill -CONT "$program_pid"
    fi
    while ((${EPOCHREALTIME/./} - started < clock_limit * 1000000 / speed)); do
        import -window "$strip" -depth 8 "$work/grab.ppm" 2>/dev/null || continue
        "$handler" "$work/grab.ppm" || break
    done
    kill -TERM "$program_pid"
    wait_for_exit 20
}

# Each box in box_names: `HANDLER NAME WINDOW` once the program shows it.
# The reminder comes after the program's hour (its clock 240 times faster:
# fifteen seconds, and as many before the next hour would bring another box,
# room enough on a busy machine);
# it is pressed with the mouse, the pointer then leaves the button before
# the mouse button is released, and a click answers it. The start-up box
# shows when memory runs out as the main window is made; the error box when
# the log's folder belongs to root and the program runs as another user.
show_each_box() { # HANDLER
    local handler=$1 box strip x y w h pixels_per_inch state home tries
    local -r fast=(LD_PRELOAD="$faketime_library" FAKETIME="+0 x240")
    printf 'Xft.dpi: 96\n' | xrdb -nocpp -merge

    start_program -- XDG_STATE_HOME="$work/state" "${fast[@]}"
    box=$(first_window "^$reminder_caption\$" 60)
    "$handler" reminder-raised "$box"
    read -r x y w h < <(window_geometry "$box")
    local -r on_button=($((x + w / 2 - 20)) $((y + h - 20)))
    xdotool mousemove "${on_button[@]}" mousedown 1
    "$handler" reminder-pressed "$box"
    xdotool mousemove $((x + 10)) $((y + 10))
    "$handler" reminder-focused "$box"
    xdotool mouseup 1 sleep 0.2 mousemove "${on_button[@]}" click 1
    wait_for_exit 20
    ((exit_code == 0)) || fail "exit code $exit_code after the reminder was answered"

    # The start-up box's text is on standard error too, after the program's
    # name.
    start_program -- XDG_STATE_HOME="$work/state" \
        LD_PRELOAD="$(test_file first_window_out_of_memory.so):$(test_file fixed_pointer_text.so)"
    box=$(first_window "^$startup_caption\$" 20)
    [[ "$(sed '1s/^Vigia-pausa: //' "$work/program.err")" == "$startup_text" ]] ||
        fail "standard error does not tell the start-up box's text: $(cat "$work/program.err")"
    "$handler" startup "$box"
    kill -TERM "$program_pid"
    wait_for_exit 20

    for pixels_per_inch in 96 120; do
        printf 'Xft.dpi: %s\n' "$pixels_per_inch" | xrdb -nocpp -merge
        state="$work/state-$pixels_per_inch"
        home="$work/home-$pixels_per_inch"
        mkdir -m 0755 "$state" "$home"
        chown 65534:65534 "$home"
        start_program "${unprivileged[@]}" -- HOME="$home" XDG_STATE_HOME="$state" "${fast[@]}"
        strip=$(strip_window 30)
        box=
        for tries in $(seq 600); do
            box=$(xdotool search --onlyvisible --name "^$error_caption\$" 2>/dev/null | grep -vx "$strip" || true)
            box=${box%%$'\n'*}
            [[ -n "$box" ]] && break
            sleep 0.1
        done
        [[ -n "$box" ]] || fail "no error box within 60 s at $pixels_per_inch pixels per inch"
        "$handler" "error-$pixels_per_inch" "$box"
        kill -TERM "$program_pid"
        wait_for_exit 20
    done
    printf 'Xft.dpi: 96\n' | xrdb -nocpp -merge
}

# The strip under each of font_configurations (in $work/fonts.conf), its
# clock a hundred times slower so "Contando..." stays: `HANDLER CONFIGURATION
# STRIP` once it shows.
show_each_font_configuration() { # HANDLER
    local configuration
    for configuration in "${font_configurations[@]}"; do
        font_configuration "$work/fonts.conf" "$configuration"
        start_program -- XDG_STATE_HOME="$work/state" FONTCONFIG_FILE="$work/fonts.conf" \
            LD_PRELOAD="$faketime_library" FAKETIME="+0 x0.01"
        "$1" "$configuration" "$(strip_window)"
        kill -TERM "$program_pid"
        wait_for_exit 20
    done
}
