#!/usr/bin/env bash
# The real program on a private Xvfb, measured beside a bare Xlib program
# that makes the same crawl (bench/reference_crawl.cpp: 262 x 21, 10 pixels
# every 100 ms on a deadline loop) on an Xvfb of its own (on one screen the
# two strips would lie on each other and each would repaint what the other
# uncovers), both running in the same windows of
# time: CPU, wake-ups, memory, crawl steps delivered against steps due, and
# the X requests made and replies waited for on each step, on the bare
# server and under a window manager (openbox). Memory beside two peer
# programs that map the same system libraries, as on a desktop: the window
# manager and a panel (tint2). Then the start-up time, told by the X server
# itself, and the hourly timer's lateness.
#
# Usage: bench/desktop.sh [BUILD-DIR] (default build/bench, built Release
#        here; a given build must hold vigia-pausa and reference_crawl).
#        ROUNDS (default 3) rounds of MEASURE_SECONDS (default 300) on the
#        bare server, TRACE_SECONDS (default 10) of traced X traffic,
#        MANAGED_SECONDS (default 60) under the window manager,
#        COUNT_SECONDS (default 60) of instructions counted; both
#        programs pinned to the core BENCH_CORE (default the last one this
#        script may run on).
#
# Prints figures only. Budgets: CPU at most 1.1 x the reference's, no more
# wake-ups than it, beside the peers PSS at most 2.5 MB, private dirty pages
# at most 0.9 MB and the program file's resident pages at most 250 kB, no
# reply waited for on a step, >= 99.5 % of due steps delivered, start to
# mapped at most 15 ms, the hourly timer within 1 s of its due time.
#
# Wake-ups are voluntary context switches (sleeps that ended), CPU is the
# scheduler's own count of time on a CPU (/proc/PID/schedstat, in ns), with
# the kernel's user and system time (/proc/PID/stat, in 10 ms ticks) beside
# it. The two programs run at the same time, each pinned to the same core:
# whatever else the machine runs takes from both alike, and the ratio of
# their CPU holds where the figures themselves move with the load (the
# program's own CPU a step is a few tens of microseconds: a round of a few
# minutes holds thousands of steps). "PSS with
# the usual libraries shared" counts the clean pages of the system's files
# (libraries, fonts, font caches, locale data) as shared with the rest of the
# desktop, where every program maps them, and keeps everything the process
# wrote to (heap, stacks, the libraries' relocated and global data) and its
# own program file in full; "PSS in this run" is the kernel's figure here,
# where little else shares those pages. USS is what the process alone maps
# (the memory its end gives back), PSS its share of everything it maps.
# The start-up clock (bench/startup_clock.cpp) waits for the server's own
# word that the strip is mapped; the CPU time until then, and the
# instructions to it (callgrind, where valgrind is installed), sway less on
# a busy machine than the wall time.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/packages.bash
bench_packages=("${desktop_packages[@]}" xtrace openbox tint2 valgrind fontconfig)
bench_build=build/bench bench_options=(-DVIGIA_TESTS=OFF) bench_targets=(vigia-pausa reference_crawl startup_clock)
source bench/build.bash
program="$(cd "$build_dir" && pwd)/vigia-pausa"
reference="$(cd "$build_dir" && pwd)/reference_crawl"
startup_clock="$(cd "$build_dir" && pwd)/startup_clock"
[[ -x "$program" && -x "$reference" && -x "$startup_clock" ]] \
    || { echo "vigia-pausa, reference_crawl and startup_clock must be built in $build_dir" >&2; exit 1; }
faketime_library=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
# A program under libfaketime would see files' times faked too, find the
# system's font caches older than the fonts, and (as root) write them again
# with faked times, which every later program then finds stale and rescans
# every font for: files' times stay real.
export NO_FAKE_STAT=1
rounds=${ROUNDS:-3}
measure_seconds=${MEASURE_SECONDS:-300}
trace_seconds=${TRACE_SECONDS:-10}
managed_seconds=${MANAGED_SECONDS:-60}

steps_per_second=10 # the crawl's period is 100 ms
settle_seconds=3    # after both windows show, before anything is measured
hour_s=3600
jump_s=3590 # the clock jumps this far once the program runs: the hour is due 10 s later
startup_runs=9

source scripts/xvfb.bash
source bench/measure.bash
core=${BENCH_CORE:-$(last_allowed_core)}
work=$(mktemp -d)
started_pids=() # everything started here but the X servers, ended at exit
servers=()
stop_all() {
    local pid
    for pid in "${started_pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    for pid in "${servers[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT TERM HUP

start_xvfb_server "$work/xvfb.log" || { echo "no X server could be started" >&2; exit 1; }
servers+=("$xvfb_pid")
reference_display=$DISPLAY
start_xvfb_server "$work/xvfb.log" || { echo "no X server could be started" >&2; exit 1; }
servers+=("$xvfb_pid")
program_display=$DISPLAY
export XDG_STATE_HOME="$work/state"
# The system's font caches brought up to date, as a desktop has them: a
# program that finds one stale reads every font itself, which swamps the
# figures (on a shared machine, other programs may leave them stale again
# during the run: a start-up far above its usual instructions tells).
fc-cache >/dev/null 2>&1 || true
# Pages of files written in the last half minute (a fresh build) count as a
# process's private dirty pages until written back.
sync
# On the reference's server, in the foreground: on_reference COMMAND...
on_reference() { DISPLAY=$reference_display "$@"; }

viewable() { xwininfo -name "$1" 2>/dev/null | grep 'IsViewable' >/dev/null; }
window_id() { xwininfo -name "$1" | awk '/Window id:/ { print $4 }'; }
wait_viewable() { # NAME PID [POLL-SECONDS]
    until viewable "$1" || on_reference viewable "$1"; do
        kill -0 "$2" 2>/dev/null || { echo "$1 ended at start-up" >&2; cat "$work/xvfb.log" >&2; exit 1; }
        sleep "${3:-0.01}"
    done
}
stop_pid() {
    kill -TERM "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
moves_seen() { grep -c '^ConfigureNotify' "$1" || true; }

# "USS PSS" in kB.
uss_pss() { echo "$(unique_kb "$1") $(memory "$1" | cut -d ' ' -f 1)"; }
# "MEDIAN LEAST MOST" of numbers, one a line.
spread() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[1], v[NR] }'; }

# --- the crawl on the bare server, beside the reference
# Each round starts both programs afresh: a process's cost a step stays
# with it for its life (where its pages fell in the caches, among others),
# and differs from one start to the next by up to a tenth; rounds of new
# processes show that spread.
# Both programs on the pinned core, each on its own server, until both
# are on screen; the program's standard error goes to $1.
start_both() {
    taskset -c "$core" "$program" 2>>"$1" &
    program_pid=$!
    started_pids+=("$program_pid")
    DISPLAY=$reference_display taskset -c "$core" "$reference" &
    reference_pid=$!
    started_pids+=("$reference_pid")
    wait_viewable Vigia-pausa "$program_pid"
    wait_viewable reference-crawl "$reference_pid"
}
start_pair() {
    start_both "$work/program.err"
    xev -id "$(window_id Vigia-pausa)" -event structure >"$work/events.Vigia-pausa" 2>/dev/null &
    watchers=($!)
    DISPLAY=$reference_display xev -id "$(on_reference window_id reference-crawl)" -event structure >"$work/events.reference-crawl" 2>/dev/null &
    watchers+=($!)
    started_pids+=("${watchers[@]}")
    sleep "$settle_seconds"
}
stop_pair() {
    local pid
    for pid in "$program_pid" "$reference_pid" "${watchers[@]}"; do stop_pid "$pid"; done
}

# "CPU-NS TICKS VOLUNTARY INVOLUNTARY MOVES-SEEN" of the program, then of the reference.
counts() {
    local pid events
    for pid in "$program_pid" "$reference_pid"; do
        [[ $pid == "$program_pid" ]] && events=$work/events.Vigia-pausa || events=$work/events.reference-crawl
        printf '%s %s %s %s %s ' "$(cpu_ns "$pid")" "$(cpu_ticks "$pid")" "$(voluntary "$pid")" "$(involuntary "$pid")" "$(moves_seen "$events")"
    done
}

printf 'The crawl on a bare X server (Xvfb), beside a bare Xlib program making the same steps on another;\n'
printf 'both at the same time, pinned to core %d (taskset); %d rounds of %d s, each of newly started programs;\n%d cores, load average at the start: %s\n' \
    "$core" "$rounds" "$measure_seconds" "$(nproc)" "$(load_average)"
printf 'CPU from /proc/PID/schedstat (ns on a CPU) and /proc/PID/stat (utime + stime, %d ticks a second)\n' "$ticks_per_second"
row='%-6s %8s %8s %6s   %6s %6s %6s   %7s %7s   %9s %9s   %7s %7s\n'
printf "$row" "" "CPU, % of a core" "" "" "CPU ticks" "" "" "wake-ups/s" "" "steps delivered/due" "" "preempted/s" ""
printf "$row" round ours reference ratio ours ref ratio ours reference ours reference ours reference
ratios=()
ticks_total=(0 0)
for round in $(seq "$rounds"); do
    ((round == 1)) || stop_pair
    start_pair
    t0=$(now_ns)
    read -r -a before <<<"$(counts)"
    sleep "$measure_seconds"
    t1=$(now_ns)
    read -r -a after <<<"$(counts)"
    s=$(seconds_between "$t0" "$t1")
    due=$(awk -v s="$s" -v n="$steps_per_second" 'BEGIN { print int(s * n + 0.5) }')
    line=$(awk -v s="$s" -v due="$due" -v round="$round" -v before="${before[*]}" -v after="${after[*]}" 'BEGIN {
            split(before, b, " "); split(after, a, " ")
            for (i = 1; i <= 10; ++i) d[i] = a[i] - b[i]
            ours = d[1] / 1e7 / s; ref = d[6] / 1e7 / s
            printf "%s %.3f %.3f %.2f %d %d %.2f %.1f %.1f %d/%d %d/%d %.2f %.2f", round, ours, ref, (ref > 0 ? ours / ref : 0),
                d[2], d[7], (d[7] > 0 ? d[2] / d[7] : 0), d[3] / s, d[8] / s, d[5], due, d[10], due, d[4] / s, d[9] / s }')
    read -r -a fields <<<"$line"
    printf "$row" "${fields[@]}"
    ratios+=("${fields[3]}")
    ticks_total=($((ticks_total[0] + fields[4])) $((ticks_total[1] + fields[5])))
done
printf 'CPU ratio over the rounds (schedstat): median %s, from %s to %s (budget: at most 1.10)\n' \
    "$(printf '%s\n' "${ratios[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')" \
    "$(printf '%s\n' "${ratios[@]}" | sort -n | sed -n 1p)" "$(printf '%s\n' "${ratios[@]}" | sort -n | tail -n 1)"
awk -v o="${ticks_total[0]}" -v r="${ticks_total[1]}" 'BEGIN {
    printf "CPU ratio over all rounds (utime + stime): %d / %d ticks = %.2f\n", o, r, (r > 0 ? o / r : 0) }'

read -r ours_pss ours_own ours_rss ours_anonymous ours_file ours_written ours_clean <<<"$(memory "$program_pid")"
read -r ref_pss ref_own ref_rss _ <<<"$(memory "$reference_pid")"
read -r ours_uss _ <<<"$(uss_pss "$program_pid")"
read -r ref_uss _ <<<"$(uss_pss "$reference_pid")"
printf '\nMemory after %d s of crawling, MB                 ours  reference  budget\n' $((measure_seconds + settle_seconds))
printf '  PSS with the usual libraries shared       %9s  %9s\n' "$(mb "$ours_own")" "$(mb "$ref_own")"
printf '  PSS in this run                           %9s  %9s\n' "$(mb "$ours_pss")" "$(mb "$ref_pss")"
printf '  USS in this run                           %9s  %9s\n' "$(mb "$ours_uss")" "$(mb "$ref_uss")"
printf '  RSS                                       %9s  %9s\n' "$(mb "$ours_rss")" "$(mb "$ref_rss")"
printf '  ours by kind: anonymous (heap, stack, data) %s, the program file %s, the libraries'"'"' written pages %s;\n' \
    "$(mb "$ours_anonymous")" "$(mb "$ours_file")" "$(mb "$ours_written")"
printf '  the libraries'"'"' clean pages add %s here and next to nothing on a desktop.\n' "$(mb "$ours_clean")"
printf '  the largest mappings (PSS in this run, kB):'
awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $NF : "[anonymous]"; sub(".*/", "", name); next }
     /^Pss:/ { pss[name] += $2 }
     END { for (n in pss) print pss[n], n }' "/proc/$program_pid/smaps" | sort -rn | sed -n 1,8p |
    awk '{ printf " %s %d", $2, $1 } END { print "" }'
if [[ -s "$work/program.err" ]]; then
    echo "the program's standard error:"
    cat "$work/program.err"
fi
stop_pair

# --- X traffic: each program talks to the server through xtrace, which
# logs every request, reply and event; a reply means a request the program
# waited for (Xlib waits for every reply).
free_display() {
    local number
    while :; do
        number=$((RANDOM % 9000 + 1000))
        [[ -e "/tmp/.X${number}-lock" || -e "/tmp/.X11-unix/X${number}" ]] || { echo "$number"; return; }
    done
}
# "REQUESTS REPLIES EVENTS" logged in the TRACE_SECONDS after settling,
# per due step: trace_traffic NAME COMMAND...
trace_traffic() {
    local name=$1 log="$work/trace.$1" fake pid tracer t0 t1 first last
    shift
    fake=$(free_display)
    xtrace -n -k -d "$DISPLAY" -D ":$fake" -o "$log" >/dev/null 2>&1 &
    tracer=$!
    started_pids+=("$tracer")
    until [[ -e "/tmp/.X11-unix/X${fake}" ]]; do sleep 0.01; done
    DISPLAY=":$fake" "$@" 2>/dev/null &
    pid=$!
    started_pids+=("$pid")
    wait_viewable "$name" "$pid"
    sleep "$settle_seconds"
    first=$(wc -l <"$log")
    t0=$(now_ns)
    sleep "$trace_seconds"
    last=$(wc -l <"$log")
    t1=$(now_ns)
    stop_pid "$pid"
    stop_pid "$tracer"
    sed -n "$((first + 1)),${last}p" "$log" | awk -v steps="$(awk -v a="$t0" -v b="$t1" -v n="$steps_per_second" 'BEGIN { print (b - a) / 1e9 * n }')" '
        /^[0-9]+:<:/ { requests++ }
        /^[0-9]+:>:[0-9a-f]+:[0-9]+: Reply/ { replies++ }
        /^[0-9]+:>:[0-9a-f]+: Event/ { events++ }
        END { printf "%.2f %.2f %.2f", requests / steps, replies / steps, events / steps }'
}
traffic_table() { # TITLE
    local ours ref
    ours=$(trace_traffic Vigia-pausa "$program")
    ref=$(trace_traffic reference-crawl "$reference")
    printf '\n%s, per step (%d s traced each)        requests  replies waited for  events\n' "$1" "$trace_seconds"
    printf '  ours        %34s %19s %7s\n' $ours
    printf '  reference   %34s %19s %7s\n' $ref
}
traffic_table "X traffic on the bare server"

# --- under a window manager on each server: the moves go through it, and
# the answer to each is its synthetic ConfigureNotify.
start_manager() {
    setsid openbox --sm-disable >>"$work/openbox.log" 2>&1 &
    managers+=($!)
    started_pids+=($!)
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null; do
        kill -0 "${managers[-1]}" 2>/dev/null || { echo "openbox ended at start-up" >&2; cat "$work/openbox.log" >&2; exit 1; }
        sleep 0.05
    done
}
managers=()
start_manager
on_reference start_manager
# The panel: the second peer, on the program's display.
setsid tint2 >>"$work/tint2.log" 2>&1 &
managers+=($!)
started_pids+=($!)
start_both /dev/null
sleep "$settle_seconds"
t0=$(now_ns)
cpu0=($(cpu_ns "$program_pid") $(cpu_ns "$reference_pid"))
vol0=($(voluntary "$program_pid") $(voluntary "$reference_pid"))
sleep "$managed_seconds"
t1=$(now_ns)
cpu1=($(cpu_ns "$program_pid") $(cpu_ns "$reference_pid"))
vol1=($(voluntary "$program_pid") $(voluntary "$reference_pid"))
read -r ours_uss ours_pss <<<"$(uss_pss "$program_pid")"
read -r ref_uss ref_pss <<<"$(uss_pss "$reference_pid")"
ours_dirty=$(private_dirty_kb "$program_pid") ref_dirty=$(private_dirty_kb "$reference_pid")
ours_program_file=$(program_file_kb "$program_pid") ref_program_file=$(program_file_kb "$reference_pid")
stop_pid "$program_pid"
stop_pid "$reference_pid"
s=$(seconds_between "$t0" "$t1")
printf '\nUnder openbox, %d s, both pinned to core %d (load average %s)\n                                       CPU, %% of a core  wake-ups/s\n' "$managed_seconds" "$core" "$(load_average)"
awk -v s="$s" -v c0="${cpu0[0]}" -v c1="${cpu1[0]}" -v v0="${vol0[0]}" -v v1="${vol1[0]}" 'BEGIN {
    printf "  ours        %34.3f %11.1f\n", (c1 - c0) / 1e7 / s, (v1 - v0) / s }'
awk -v s="$s" -v c0="${cpu0[1]}" -v c1="${cpu1[1]}" -v v0="${vol0[1]}" -v v1="${vol1[1]}" 'BEGIN {
    printf "  reference   %34.3f %11.1f\n", (c1 - c0) / 1e7 / s, (v1 - v0) / s }'
awk -v o="${cpu1[0]}" -v p="${cpu0[0]}" -v r="${cpu1[1]}" -v q="${cpu0[1]}" 'BEGIN {
    printf "  CPU ratio %.2f (budget: at most 1.10)\n", (r > q ? (o - p) / (r - q) : 0) }'
printf 'Memory beside the peers (openbox and tint2), MB   ours  reference  budget\n'
printf '  PSS                                       %9s  %9s  at most 2.5\n' "$(mb "$ours_pss")" "$(mb "$ref_pss")"
printf '  private dirty (heap, stack, written data) %9s  %9s  at most 0.9\n' "$(mb "$ours_dirty")" "$(mb "$ref_dirty")"
printf '  the program file, resident                %9s  %9s  at most 0.25\n' "$(mb "$ours_program_file")" "$(mb "$ref_program_file")"
printf '  USS (a library no other process maps counts in full) %s  %s\n' "$(mb "$ours_uss")" "$(mb "$ref_uss")"
traffic_table "X traffic under openbox"
for pid in "${managers[@]}"; do stop_pid "$pid"; done

# --- instructions a step: both programs under callgrind side by side on
# their own servers, counted over COUNT_SECONDS once both have settled. The
# count is the program's own work in user space (the kernel's part of a
# step, its sleeps and wake-ups, is not counted), and no load on the
# machine moves it.
if command -v callgrind_control >/dev/null; then
    count_seconds=${COUNT_SECONDS:-60}
    counted=()
    for side in program reference; do
        if [[ $side == program ]]; then display=$program_display binary=$program; else display=$reference_display binary=$reference; fi
        DISPLAY=$display valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/count.$side" \
            --log-file="$work/count.$side.log" "$binary" 2>/dev/null &
        counted+=($!)
        started_pids+=($!)
    done
    wait_viewable Vigia-pausa "${counted[0]}" 0.1
    wait_viewable reference-crawl "${counted[1]}" 0.1
    sleep "$settle_seconds"
    for pid in "${counted[@]}"; do callgrind_control -i on "$pid" >/dev/null 2>&1; done
    t0=$(now_ns)
    sleep "$count_seconds"
    for pid in "${counted[@]}"; do callgrind_control -d "$pid" >/dev/null 2>&1; done
    t1=$(now_ns)
    for pid in "${counted[@]}"; do stop_pid "$pid"; done
    steps=$(awk -v a="$t0" -v b="$t1" -v n="$steps_per_second" 'BEGIN { print (b - a) / 1e9 * n }')
    instructions() { awk '/^summary:/ { print $2 }' "$work/count.$1.1"; }
    awk -v o="$(instructions program)" -v r="$(instructions reference)" -v steps="$steps" -v s="$count_seconds" 'BEGIN {
        printf "\nInstructions a step in user space (callgrind, %d s each, side by side): ours %.0f, reference %.0f, ratio %.2f\n",
            s, o / steps, r / steps, (r > 0 ? o / r : 0) }'
fi

# --- start-up: from exec to the strip mapped, on the bare server
walls=()
cpus=()
for _ in $(seq "$startup_runs"); do
    read -r wall cpu <<<"$("$startup_clock" "$program")"
    walls+=("$wall")
    cpus+=("$cpu")
done
read -r wall_median wall_least wall_most <<<"$(printf '%s\n' "${walls[@]}" | spread)"
read -r cpu_median cpu_least cpu_most <<<"$(printf '%s\n' "${cpus[@]}" | spread)"
printf '\nstart to strip mapped (%d runs, load average %s): median %s ms, from %s to %s (budget: at most 15);\n' \
    "$startup_runs" "$(load_average)" "$wall_median" "$wall_least" "$wall_most"
printf '  on a CPU until then: median %s ms, from %s to %s\n' "$cpu_median" "$cpu_least" "$cpu_most"
if command -v valgrind >/dev/null; then
    # Under callgrind (the clock traced too, in a log of its own).
    valgrind --tool=callgrind --callgrind-out-file=/dev/null --trace-children=yes --log-file="$work/callgrind.%p.log" \
        "$startup_clock" "$program" >/dev/null 2>&1 || true
    instructions=$(grep -l "Command: $program\$" "$work"/callgrind.*.log | xargs -r awk '/Collected/ { print $NF }')
    [[ -n "$instructions" ]] && printf '  instructions from exec to the end, ended as soon as mapped: %s\n' "$instructions"
fi

# --- the hourly timer: the clock jumps 3590 s ahead once the program runs,
# so the hour falls due 10 s after the timer was armed (between exec and the
# strip's mapping); the log file's modification time (the kernel's, not the
# faked clock) says when the line was written.
echo "+0" >"$work/faketime"
start=$(now_ns)
LD_PRELOAD="$faketime_library" FAKETIME_TIMESTAMP_FILE="$work/faketime" FAKETIME_NO_CACHE=1 "$program" &
program_pid=$!
started_pids+=("$program_pid")
wait_viewable Vigia-pausa "$program_pid"
mapped=$(now_ns)
sleep 1
echo "+${jump_s}" >"$work/faketime"
for _ in $(seq 300); do
    [[ -s "$XDG_STATE_HOME/vigia.ini" ]] && break
    sleep 0.1
done
[[ -s "$XDG_STATE_HOME/vigia.ini" ]] || { echo "the hour did not come" >&2; exit 1; }
written=$(stat -c '%.9Y' "$XDG_STATE_HOME/vigia.ini" | tr -d .)
stop_pid "$program_pid"
due_after_s=$((hour_s - jump_s))
awk -v w="$written" -v s="$start" -v m="$mapped" -v d="$due_after_s" 'BEGIN {
    most = (w - s) / 1e6 - d * 1000; least = (w - m) / 1e6 - d * 1000
    printf "hourly timer: line written %.0f to %.0f ms after its due time\n", least, most }'
