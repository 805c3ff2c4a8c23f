#!/usr/bin/env bash
# A long run of the real program on a virtual display, in accelerated time
# (libfaketime), with the reminder box never answered: every program hour
# writes one more log line and opens one more box inside the one before.
# Twice an hour (at 30 % and 90 % of it) the program is sampled: memory
# (PSS, RSS and anonymous pages from /proc/PID/smaps_rollup, the stack pages
# in use from /proc/PID/smaps),
# open file descriptors, its X resources (windows, pixmaps, others, as the
# X server counts them), the CPU time used and the lines in the log.
#
# Each open box legitimately costs one X window with its resources, the
# box's objects for it, and one more frame of nested event loop on the
# stack; between two hours (no new box) nothing should grow at all. The
# summary gives the growth per box and the growth within an hour, and flags
# what grows beyond the boxes: file descriptors that change, X resources
# that grow within an hour or by different amounts per box, memory that
# grows without a new box or costs more per box the deeper the nesting.
#
# Usage: bench/long_run.sh [BUILD-DIR]   (without one, a release build is made
#        in build/bench). HOURS (default 30) program hours, SPEED (default
#        360: an hour in ten seconds).
set -euo pipefail
set -- ${1:+"$(cd "$1" && pwd)"}
cd "$(dirname "$0")/.."

hours=${HOURS:-30}
speed=${SPEED:-360}

bench_packages=(xvfb xdotool x11-utils xrestop faketime libfaketime procps)
bench_build=build/bench bench_options=(-DVIGIA_TESTS=OFF) bench_targets=(vigia-pausa)
source bench/build.bash
# The test helpers: a private Xvfb, the program started on it, cleanup at exit.
source tests/x11/lib.bash "$build_dir"

reminder_title='^Já passou uma hora!$'
hour_seconds=$(awk -v s="$speed" 'BEGIN { print 3600 / s }')
early=0.3 # the two samples in each hour, as fractions of it
late=0.9

start_xvfb
state="$work/state"
mkdir -p "$state"
started=$(date +%s.%N)
start_program -- XDG_STATE_HOME="$state" HOME="$work" LANG=C LC_ALL= TZ=UTC \
    LD_PRELOAD="$faketime_library" FAKETIME="@2031-06-19 08:00:00 x$speed"
pid=$program_pid
strip_window >/dev/null
clock_ticks=$(getconf CLK_TCK)

# One sample, as a table row: hour boxes lines pss rss anonymous stack fds windows pixmaps others cpu
sample() { # HOUR-LABEL
    local pss rss anonymous stack fds boxes lines xres cpu
    pss=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup")
    rss=$(awk '/^Rss:/ { print $2 }' "/proc/$pid/smaps_rollup")
    anonymous=$(awk '/^Anonymous:/ { print $2 }' "/proc/$pid/smaps_rollup")
    stack=$(awk '/ \[stack\]$/ { in_stack = 1; next } in_stack && /^Rss:/ { print $2; exit }' "/proc/$pid/smaps")
    fds=$(find "/proc/$pid/fd" -mindepth 1 | wc -l)
    boxes=$(xdotool search --onlyvisible --name "$reminder_title" 2>/dev/null | wc -l)
    lines=$(cat "$state/vigia.ini" 2>/dev/null | wc -l)
    # The X server's count of the program's resources (its client is found by PID).
    xres=$(xrestop -b -m 1 | awk -v pid="$pid" '
        /^[0-9]+ - / { mine = ($0 ~ "PID: *" pid " *\\)") }
        mine && /windows/ { w = $3 } mine && /pixmaps/ && !/bytes/ { p = $3 }
        mine && /unknowns/ { o = $3 } mine && /pictures|GCs|glyphsets|cursors|fonts|colormaps/ { o += $NF }
        END { print w + 0, p + 0, o + 0 }')
    cpu=$(awk -v hz="$clock_ticks" '{ printf "%.1f", ($14 + $15) / hz }' "/proc/$pid/stat")
    echo "$1 $boxes $lines $pss $rss $anonymous $stack $fds $xres $cpu"
}

wait_until() { # SECONDS-SINCE-START
    local now
    now=$(date +%s.%N)
    local left
    left=$(awk -v a="$started" -v b="$now" -v t="$1" 'BEGIN { d = a + t - b; print (d > 0 ? d : 0) }')
    sleep "$left"
}

samples="$work/samples"
echo "A run of $hours program hours at x$speed ($hour_seconds s of real time an hour), box never answered."
columns='%6s %5s %5s %8s %8s %8s %8s %4s %7s %7s %7s %7s\n'
printf "$columns" hour boxes lines "PSS kB" "RSS kB" "anon kB" "stack kB" fds windows pixmaps "X other" "CPU s"
for hour in $(seq 0 "$hours"); do
    for fraction in "$early" "$late"; do
        wait_until "$(awk -v h="$hour" -v f="$fraction" -v l="$hour_seconds" 'BEGIN { print (h + f) * l }')"
        running || fail "the program ended at hour $hour"
        row=$(sample "$(awk -v h="$hour" -v f="$fraction" 'BEGIN { printf "%.1f", h + f }')")
        echo "$row" >>"$samples"
        printf "$columns" $row
    done
done

# The end: answering the newest box ends the program, the older boxes with it.
for _ in $(seq 100); do
    running || break
    for box in $(xdotool search --onlyvisible --name "$reminder_title" 2>/dev/null); do
        xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
    done
    sleep 0.2
done
wait_for_exit 20
echo "Answering the boxes ended the program with exit code $exit_code."

# Growth per box (from the late sample of one hour to the early one of the
# next, hour 1 on: the first box also brings first-use caches) and within an
# hour (early to late sample, no new box).
awk -v hours="$hours" -v code="$exit_code" '
    { h = int($1); part = ($1 - h < 0.5) ? "early" : "late"
      for (c = 2; c <= 12; ++c) v[h, part, c] = $c }
    END {
        split("boxes lines PSS RSS anonymous stack fds windows pixmaps X-other CPU", name, " ")
        printf "\n%-8s %12s %14s %16s %16s\n", "", "first box", "per box", "per box", "within an hour"
        printf "%-8s %12s %14s %16s %16s\n", "", "(hour 0->1)", "(hours 1->" hours ")", "(deeper half)", "(no new box)"
        for (c = 4; c <= 11; ++c) {
            first = v[1, "early", c] - v[0, "late", c]
            n = 0; sum = 0; deep = 0; deep_n = 0; within = 0; steps[c] = ""
            for (h = 1; h < hours; ++h) {
                d = v[h + 1, "early", c] - v[h, "late", c]
                sum += d; ++n; steps[c] = steps[c] " " d
                if (h >= hours / 2) { deep += d; ++deep_n }
            }
            for (h = 1; h <= hours; ++h) within += v[h, "late", c] - v[h, "early", c]
            per_box[c] = n ? sum / n : 0; per_deep[c] = deep_n ? deep / deep_n : 0
            per_within[c] = within / hours
            printf "%-8s %12d %14.1f %16.1f %16.2f\n", name[c - 1], first, per_box[c], per_deep[c], per_within[c]
        }
        flags = 0
        for (h = 0; h <= hours; ++h)
            for (p = 0; p < 2; ++p) {
                part = p ? "late" : "early"
                if (v[h, part, 2] != h || v[h, part, 3] != h) {
                    printf "FLAG: at hour %d (%s) %d boxes and %d log lines, not %d\n", h, part, v[h, part, 2], v[h, part, 3], h
                    ++flags
                }
            }
        # Nothing outside the heap and the stack may grow by itself: file
        # descriptors not at all, X resources by the same amount each box.
        if (v[hours, "late", 8] != v[1, "early", 8]) {
            printf "FLAG: open files went from %d to %d\n", v[1, "early", 8], v[hours, "late", 8]; ++flags }
        for (c = 8; c <= 11; ++c) {
            if (per_within[c] != 0) { printf "FLAG: %s grow with no new box\n", name[c - 1]; ++flags }
            n = split(steps[c], s, " ")
            for (i = 2; i <= n; ++i)
                if (s[i] != s[1]) { printf "FLAG: %s grow by different amounts per box:%s\n", name[c - 1], steps[c]; ++flags; break }
        }
        # Memory moves by whole pages and allocator chunks: flag a steady rise
        # of more than 8 kB an hour with no new box, or boxes that cost
        # markedly more the deeper they sit. (PSS is shown only: it moves as
        # other processes map and unmap the same libraries.)
        for (c = 5; c <= 7; ++c) {
            if (per_within[c] > 8) { printf "FLAG: %s grows %.1f kB an hour with no new box\n", name[c - 1], per_within[c]; ++flags }
            if (per_deep[c] > 1.5 * per_box[c] + 32) { printf "FLAG: %s costs more per box the deeper the nesting\n", name[c - 1]; ++flags }
        }
        printf "CPU time an hour: %.1f s in hour 1, %.1f s in hour %d\n",
            v[2, "early", 12] - v[1, "early", 12], v[hours, "late", 12] - v[hours - 1, "late", 12], hours
        if (code != 0) { printf "FLAG: exit code %d\n", code; ++flags }
        if (!flags) print "\nNothing grows beyond the boxes."
        exit flags ? 1 : 0
    }' "$samples"
