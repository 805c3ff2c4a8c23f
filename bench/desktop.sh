#!/usr/bin/env bash
# The real program on a private Xvfb: memory, CPU, wake-ups, start-up time,
# crawl steps delivered against steps due, and the hourly timer's lateness.
# Usage: bench/desktop.sh [BUILD-DIR] (default build/bench, built Release here)
# Prints figures only; budgets on an idle machine: PSS < 6 MB, CPU < 0.3 % of
# one core while crawling, >= 99.5 % of due steps delivered, the hourly
# timer within 1 s of its due time.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/packages.bash
install_missing "${build_packages[@]}" "${desktop_packages[@]}"

build=${1:-build/bench}
if [[ -z "${1:-}" ]]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIGIA_TESTS=OFF >/dev/null
    cmake --build "$build" -j"$(nproc)" >/dev/null
fi
program="$(cd "$build" && pwd)/vigia-pausa"
faketime_library=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
measure_seconds=${MEASURE_SECONDS:-60}
crawl_period_ms=100
hour_s=3600
jump_s=3590 # the clock jumps this far once the program runs: the hour is due 10 s later
startup_runs=7
clock_ticks=$(getconf CLK_TCK)

source scripts/xvfb.bash
work=$(mktemp -d)
program_pid=
stop_all() {
    if [[ -n "$program_pid" ]]; then kill -KILL "$program_pid" 2>/dev/null || true; fi
    stop_xvfb_server
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT TERM HUP

start_xvfb_server "$work/xvfb.log" || { echo "no X server could be started" >&2; exit 1; }
export XDG_STATE_HOME="$work/state"

now_ns() { echo $(( ${EPOCHREALTIME/./} * 1000 )); }
strip_viewable() { xwininfo -name Vigia-pausa 2>/dev/null | grep -q 'IsViewable'; }
stop_program() {
    kill -TERM "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
switches() { awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n }' "/proc/$1/status"; }

# --- start-up: from exec to the strip on the screen
times=()
for _ in $(seq "$startup_runs"); do
    start=$(now_ns)
    "$program" &
    program_pid=$!
    until strip_viewable; do
        kill -0 "$program_pid" 2>/dev/null || { echo "the program ended at start-up" >&2; cat "$work/xvfb.log" >&2; exit 1; }
        sleep 0.002
    done
    times+=($((($(now_ns) - start) / 1000000)))
    stop_program
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start-up to strip mapped: median ${sorted[$((startup_runs / 2))]} ms, best ${sorted[0]} ms (${startup_runs} runs, polled every ~2 ms)"

# --- a measured stretch of crawling
"$program" &
program_pid=$!
until strip_viewable; do
    kill -0 "$program_pid" 2>/dev/null || { echo "the program ended at start-up" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.01
done
strip=$(xwininfo -name Vigia-pausa | awk '/Window id:/ { print $4 }')
sleep 2
xev -id "$strip" -event structure >"$work/events" 2>/dev/null &
xev_pid=$!
xev_start=$(now_ns)
sleep 0.5 # xev is listening
t0=$(now_ns)
cpu_before=$(cpu_ticks "$program_pid")
switches_before=$(switches "$program_pid")
sleep "$measure_seconds"
t1=$(now_ns)
cpu_after=$(cpu_ticks "$program_pid")
switches_after=$(switches "$program_pid")
pss_kb=$(awk '/^Pss:/ { print $2 }' "/proc/$program_pid/smaps_rollup")
rss_kb=$(awk '/^Rss:/ { print $2 }' "/proc/$program_pid/smaps_rollup")
kill "$xev_pid"
xev_end=$(now_ns)
wait "$xev_pid" 2>/dev/null || true
stop_program
listened_s=$(awk -v a="$xev_start" -v b="$xev_end" 'BEGIN { print (b - a) / 1e9 }')
measured_s=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print (b - a) / 1e9 }')
moves=$(grep -c '^ConfigureNotify' "$work/events" || true)
awk -v pss="$pss_kb" -v rss="$rss_kb" 'BEGIN { printf "PSS: %.2f MB (RSS %.2f MB)\n", pss / 1024, rss / 1024 }'
awk -v ticks=$((cpu_after - cpu_before)) -v hz="$clock_ticks" -v s="$measured_s" 'BEGIN {
    cpu = ticks / hz
    printf "CPU while crawling: %.3f s in %.1f s = %.3f %% of one core, %.1f s per hour\n", cpu, s, 100 * cpu / s, cpu * 3600 / s }'
awk -v n=$((switches_after - switches_before)) -v s="$measured_s" 'BEGIN {
    printf "wake-ups: %.1f per second (context switches)\n", n / s }'
awk -v moves="$moves" -v s="$listened_s" -v period="$crawl_period_ms" 'BEGIN {
    due = int(s * 1000 / period)
    printf "crawl steps: %d delivered of %d due in %.1f s (%.2f %%)\n", moves, due, s, 100 * moves / due }'

# --- the hourly timer: the clock jumps 3590 s ahead once the program runs,
# so the hour falls due 10 s after the timer was armed (between exec and the
# strip's mapping); the log file's modification time (the kernel's, not the
# faked clock) says when the line was written.
echo "+0" >"$work/faketime"
start=$(now_ns)
LD_PRELOAD="$faketime_library" FAKETIME_TIMESTAMP_FILE="$work/faketime" FAKETIME_NO_CACHE=1 "$program" &
program_pid=$!
until strip_viewable; do
    kill -0 "$program_pid" 2>/dev/null || { echo "the program ended at start-up" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.002
done
mapped=$(now_ns)
sleep 1
echo "+${jump_s}" >"$work/faketime"
for _ in $(seq 300); do
    [[ -s "$XDG_STATE_HOME/vigia.ini" ]] && break
    sleep 0.1
done
[[ -s "$XDG_STATE_HOME/vigia.ini" ]] || { echo "the hour did not come" >&2; exit 1; }
written=$(stat -c '%.9Y' "$XDG_STATE_HOME/vigia.ini" | tr -d .)
stop_program
due_after_s=$((hour_s - jump_s))
awk -v w="$written" -v s="$start" -v m="$mapped" -v d="$due_after_s" 'BEGIN {
    most = (w - s) / 1e6 - d * 1000; least = (w - m) / 1e6 - d * 1000
    printf "hourly timer: line written %.0f to %.0f ms after its due time\n", least, most }'
