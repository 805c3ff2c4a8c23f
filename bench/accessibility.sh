#!/usr/bin/env bash
# The memory the boxes' accessibility costs: the real program on a private
# Xvfb with a session bus and at-spi2-core's accessibility bus, measured as
# bench/desktop.sh measures it (private dirty pages, PSS in this run, and
# PSS with the usual libraries shared), with accessibility off and a box
# open, and with it on, before the box and with the box open. The clock
# runs 360 times faster (libfaketime), so the hour's box comes after ten
# seconds.
#
# Usage: bench/accessibility.sh [BUILD-DIR] (default build/bench, built
#        Release here; a given build must hold vigia-pausa).
# Prints figures only.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/packages.bash
bench_packages=("${desktop_packages[@]}" "${accessibility_test_packages[@]}")
bench_build=build/bench bench_options=(-DVIGIA_TESTS=OFF) bench_targets=(vigia-pausa)
source bench/build.bash
program="$(cd "$build_dir" && pwd)/vigia-pausa"
[[ -x "$program" ]] || { echo "vigia-pausa must be built in $build_dir" >&2; exit 1; }
faketime_library=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
before_box_s=4 # into the sped-up hour: the strip alone
after_box_s=3  # after the box shows: connected, if it connects

source scripts/xvfb.bash
source bench/measure.bash
work=$(mktemp -d)
started=() # process groups started here
stop_all() {
    local group
    for group in "${started[@]}"; do kill -TERM -- "-$group" 2>/dev/null || true; done
    stop_xvfb_server
    rm -rf "$work"
}
trap stop_all EXIT

start_xvfb_server "$work/xvfb.log" || { echo "no X server: $(cat "$work/xvfb.log")" >&2; exit 1; }
mkdir -p "$work/home"
export HOME="$work/home"
setsid sh -c 'exec dbus-daemon --session --nofork --nopidfile --print-address=1 >"$1"' sh "$work/bus" 2>/dev/null &
started+=("$!")
until [[ -s "$work/bus" ]]; do sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
started+=("$!")
until busctl --user get-property org.a11y.Bus /org/a11y/bus org.a11y.Status IsEnabled >/dev/null 2>&1; do sleep 0.1; done

# "PRIVATE-DIRTY PSS-IN-THIS-RUN PSS-LIBRARIES-SHARED LIBRARIES" in kB.
figures() { # PID
    local pss own
    read -r pss own _ <<<"$(memory "$1")"
    echo "$(private_dirty_kb "$1") $pss $own $(awk '$6 ~ /\.so/ { print $6 }' "/proc/$1/maps" | sort -u | wc -l)"
}
row() { # WHAT PRIVATE-DIRTY PSS OWN LIBRARIES
    printf '  %-34s %8s %8s %8s %5s\n' "$1" "$(mb "$2")" "$(mb "$3")" "$(mb "$4")" "$5"
}

run() { # IsEnabled
    busctl --user set-property org.a11y.Bus /org/a11y/bus org.a11y.Status IsEnabled b "$1"
    LANG=C.UTF-8 TZ=UTC XDG_STATE_HOME="$work/state" LD_PRELOAD="$faketime_library" \
        FAKETIME="@2031-06-19 08:00:00 x360" "$program" >/dev/null 2>&1 &
    local pid=$!
    sleep "$before_box_s"
    strip=$(figures "$pid")
    until xdotool search --onlyvisible --name '^Já passou uma hora!$' >/dev/null 2>&1; do sleep 0.1; done
    sleep "$after_box_s"
    box=$(figures "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

echo "Memory in MB (private dirty, PSS in this run, PSS with the usual libraries shared) and libraries mapped"
printf '  %-34s %8s %8s %8s %5s\n' "" "dirty" "PSS" "shared" "libs"
run false
row "accessibility off, strip alone" $strip
row "accessibility off, box open" $box
run true
row "accessibility on, strip alone" $strip
row "accessibility on, box open" $box
