# Holding a window of the real program on the X server against a picture the
# Wayland desktop's code painted (sourced, after lib.bash).

# Waits (at most 5 s) for a window to show the pixels of a PPM file; fails
# with the fewest pixels that differed in a grab, that grab kept.
shows_painted() { # WINDOW PPM-FILE WHAT
    local tries difference fewest=
    for tries in $(seq 50); do
        if import -window "$1" -depth 8 "$work/grab.ppm" 2>/dev/null; then
            difference=$(compare -metric AE "$work/grab.ppm" "$2" null: 2>&1 || true)
            [[ "$difference" == 0 ]] && return 0
            if [[ "$difference" =~ ^[0-9]+$ ]] && [[ -z "$fewest" || "$difference" -lt "$fewest" ]]; then
                fewest=$difference
                cp "$work/grab.ppm" "${TMPDIR:-/tmp}/wayland_pixels_mismatch.ppm"
            fi
        fi
        sleep 0.1
    done
    fail "the X desktop's $3 is not the painted one: at best ${fewest:-all} pixels differ (that grab kept in ${TMPDIR:-/tmp}/wayland_pixels_mismatch.ppm)"
}
