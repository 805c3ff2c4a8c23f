#!/usr/bin/env bash
# The native Wayland program on sway (headless in a window of its own
# X server, drawing in software, no XWayland) beside the X11 program on a
# bare Xvfb, both crawling in the same windows of time: CPU, wake-ups per
# crawl step, and memory (PSS with the usual libraries shared, PSS in this
# run, USS); and the display servers' CPU for each.
#
# Usage: bench/wayland.sh [BUILD-DIR] (default build/bench, built Release
#        here). ROUNDS (default 3) rounds of MEASURE_SECONDS (default 30).
#
# Prints figures only. Aims: CPU at most the X11 program's, one wake-up a
# step, PSS at most 2 MB, private dirty pages at most 0.9 MB, the program
# file's resident pages at most 250 kB.
#
# Wake-ups, CPU, the two PSS figures, the private dirty pages and the
# program file's are counted as bench/desktop.sh counts them
# (bench/measure.bash); pages of files written in the last half minute (a
# fresh build) count as dirty until written back, so everything is synced
# first. USS counts the pages no other process maps.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/packages.bash
bench_packages=("${desktop_packages[@]}" "${wayland_test_packages[@]}")
bench_build=build/bench bench_options=(-DVIGIA_TESTS=OFF) bench_targets=(vigia-pausa)
source bench/build.bash
[[ -x "$build_dir/vigia-pausa" ]] || { echo "vigia-pausa must be built in $build_dir" >&2; exit 1; }
rounds=${ROUNDS:-3}
measure_seconds=${MEASURE_SECONDS:-30}
steps_per_second=10 # the crawl's period is 100 ms
settle_seconds=3

source bench/measure.bash
# sway, the program run as its user on it, an Xvfb, and their ending.
source tests/wayland/lib.bash "$build_dir"

sync
start_sway
sway_pid=$compositor_group # setsid and setpriv exec sway in place
run_program
native_pid=$program_pid

start_xvfb
start_program -- -u WAYLAND_DISPLAY XDG_STATE_HOME="$work/state"
x11_pid=$program_pid
also_stop+=("$x11_pid")
strip_window >/dev/null
sleep "$settle_seconds"
kill -0 "$native_pid" 2>/dev/null || fail "the native program ended at start-up"

pids=("$native_pid" "$x11_pid" "$sway_pid" "$xvfb_pid")
printf 'The crawl: the native program on sway beside the X11 program on Xvfb;\n'
printf '%d rounds of %d s, %d cores, load average at the start: %s\n' "$rounds" "$measure_seconds" "$(nproc)" "$(load_average)"
row='%-6s %9s %9s %6s   %9s %9s   %9s %9s\n'
printf '%-6s %26s   %19s   %19s\n' "" "CPU, % of a core" "wake-ups a step" "its server's CPU"
printf "$row" round native X11 ratio native X11 sway Xvfb
for round in $(seq "$rounds"); do
    t0=$(now_ns)
    cpu0=() vol0=()
    for pid in "${pids[@]}"; do cpu0+=("$(cpu_ns "$pid")"); vol0+=("$(voluntary "$pid")"); done
    sleep "$measure_seconds"
    t1=$(now_ns)
    cpu1=() vol1=()
    for pid in "${pids[@]}"; do cpu1+=("$(cpu_ns "$pid")"); vol1+=("$(voluntary "$pid")"); done
    s=$(seconds_between "$t0" "$t1")
    read -r -a fields < <(awk -v s="$s" -v n="$steps_per_second" -v round="$round" \
        -v c="${cpu0[*]}" -v C="${cpu1[*]}" -v v="${vol0[*]}" -v V="${vol1[*]}" 'BEGIN {
            split(c, c0); split(C, c1); split(v, v0); split(V, v1)
            for (i = 1; i <= 4; i++) cpu[i] = (c1[i] - c0[i]) / 1e7 / s
            printf "%s %.3f %.3f %.2f %.2f %.2f %.3f %.3f\n", round, cpu[1], cpu[2], (cpu[2] > 0 ? cpu[1] / cpu[2] : 0),
                (v1[1] - v0[1]) / s / n, (v1[2] - v0[2]) / s / n, cpu[3], cpu[4] }')
    printf "$row" "${fields[@]}"
done
printf '(aims: CPU at most the X11 program'"'"'s, one wake-up a step)\n'

read -r native_pss native_own native_rss _ <<<"$(memory "$native_pid")"
read -r x11_pss x11_own x11_rss _ <<<"$(memory "$x11_pid")"
printf '\nMemory after %d s of crawling, MB                 native      X11  aim\n' $((rounds * measure_seconds + settle_seconds))
printf '  PSS with the usual libraries shared       %9s %8s  at most 2\n' "$(mb "$native_own")" "$(mb "$x11_own")"
printf '  PSS in this run                           %9s %8s\n' "$(mb "$native_pss")" "$(mb "$x11_pss")"
printf '  USS                                       %9s %8s\n' "$(mb "$(unique_kb "$native_pid")")" "$(mb "$(unique_kb "$x11_pid")")"
printf '  RSS                                       %9s %8s\n' "$(mb "$native_rss")" "$(mb "$x11_rss")"
printf '  private dirty (heap, stack, written data) %9s %8s  at most 0.9\n' \
    "$(mb "$(private_dirty_kb "$native_pid")")" "$(mb "$(private_dirty_kb "$x11_pid")")"
printf '  the program file, resident                %9s %8s  at most 0.25\n' \
    "$(mb "$(program_file_kb "$native_pid")")" "$(mb "$(program_file_kb "$x11_pid")")"
printf '  the native program'"'"'s largest mappings (PSS in this run, kB):'
awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $NF : "[anonymous]"; sub(".*/", "", name); next }
     /^Pss:/ { pss[name] += $2 }
     END { for (n in pss) print pss[n], n }' "/proc/$native_pid/smaps" | sort -rn | sed -n 1,8p |
    awk '{ printf " %s %d", $2, $1 } END { print "" }'

# --- start-up on sway: the instructions from exec to the strip's first
# picture committed (its surface's first commit after a buffer is attached),
# under callgrind, which the program is ended at once after. The Wayland
# traffic it logs to say when is counted too (a few per cent).
if command -v valgrind >/dev/null; then
    kill -TERM "$native_pid" 2>/dev/null || true
    wait "$native_pid" 2>/dev/null || true
    counted="$work/callgrind"
    mkdir -p "$counted"
    chmod 0777 "$counted"
    printf '#!/bin/sh\nexec valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file=%s/log "%s.real"\n' \
        "$counted" "$program" >"$counted/launch"
    cp "$program" "$program.real"
    chmod 0755 "$counted/launch"
    native_program=$program
    program="$counted/launch"
    run_program WAYLAND_DEBUG=1
    program=$native_program
    counted_pid=$program_pid
    shown=
    for _ in $(seq 600); do
        if awk '/ -> wl_surface[@#][0-9]+\.attach\(/ { attached = 1 } attached && / -> wl_surface[@#][0-9]+\.commit\(/ { found = 1; exit } END { exit !found }' "$work/program.err"; then
            shown=1
            break
        fi
        sleep 0.05
    done
    kill -TERM "$counted_pid" 2>/dev/null || true
    wait "$counted_pid" 2>/dev/null || true
    instructions=$(awk '/Collected/ { print $NF }' "$counted/log" 2>/dev/null)
    if [[ -n "$shown" && -n "$instructions" ]]; then
        printf 'instructions from exec to the strip'"'"'s first picture on sway, ended then: %s\n' "$instructions"
    else
        printf 'start-up on sway under callgrind: the strip was not seen drawn in 30 s\n'
    fi
fi
