#!/usr/bin/env bash
# Appending a line to a very large log costs the same as to a small one: the
# hourly run reads only the log's last 128 bytes. Times the file steps of
# the hourly run (append_log_line, one process a run, so each time includes
# starting the process) on logs from empty to 64 GiB (sparse files), and for
# scale how long reading the whole file once takes.
#
# Usage: bench/append_large_log.sh [BUILD-DIR]   (without one, a release build
#        is made in build/bench-append). RUNS (default 200) appends a size.
set -euo pipefail
set -- ${1:+"$(cd "$1" && pwd)"}
cd "$(dirname "$0")/.."

runs=${RUNS:-200}
# Its tool is one of the tests' tools, built with the tests (GoogleTest).
bench_packages=(coreutils libgtest-dev)
bench_build=build/bench-append bench_options=(-DVIGIA_DESKTOP=OFF) bench_targets=(append_log_line)
source bench/build.bash
tool=$(find "$build_dir" -type f -name append_log_line -perm -u+x -print -quit)
[[ -x "$tool" ]] || { echo "append_log_line is not built under $build_dir" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
line=14:05:3019/06/2003
log="$work/vigia.ini"

printf 'Appending one line, %d runs a size (times in ms).\n' "$runs"
printf '%10s %8s %8s %8s %8s %18s\n' size min median p90 max "reading it all"
for size in 0 1K 1M 1G 64G; do # 0: no file yet
    rm -f "$log"
    if [[ "$size" != 0 ]]; then
        truncate -s "$size" "$log" 2>/dev/null || { printf '%10s %s\n' "$size" "(no sparse file this large here)"; continue; }
        printf '%s\r\n' "$line" >>"$log"
    fi
    whole=-
    if [[ "$size" != 0 && "$size" != 64G ]]; then # reading 64 GiB of holes takes minutes
        sync "$log"
        start=$EPOCHREALTIME
        cat "$log" >/dev/null
        whole=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
    fi
    for _ in $(seq "$runs"); do
        start=$EPOCHREALTIME
        "$tool" "$log" "$line" >/dev/null
        awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }'
    done | sort -n | awk -v size="$size" -v whole="$whole" '
        { t[NR] = $1 }
        END { printf "%10s %8.2f %8.2f %8.2f %8.2f %18s\n", size, t[1], t[int(NR / 2) + 1], t[int(NR * 0.9)], t[NR], whole }'
    lines=$(tail -c $((runs * (${#line} + 2))) "$log" | grep -c "^$line"$'\r$')
    ((lines == runs)) || { echo "only $lines of $runs lines arrived at $size" >&2; exit 1; }
done
