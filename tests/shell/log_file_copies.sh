#!/bin/bash
# Several copies of the program appending to one log at the same moment:
# every copy that reports success has exactly its one whole line in the file,
# lines never run into each other, and a copy that finds the file in use gets
# code 32 and succeeds when it tries again later.
set -euo pipefail
build=$1
tool=$(find "$build" -type f -name append_log_line -perm -u+x -print -quit)
[[ -x $tool ]] || { echo "append_log_line not built under $build"; exit 1; }

copies=8
rounds=10
retries=50
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/vigia.ini

fail() { echo "FAIL: $*"; exit 1; }

# The log holds exactly the lines given, each once and ended by CR LF, in any order.
expect_lines() {
    local expected actual
    expected=$(printf '%s\n' "$@" | sort)
    actual=$(sed 's/\r$//' "$log" | sort)
    [[ $(wc -l < "$log") -eq $# ]] || fail "$(wc -l < "$log") lines, expected $#: $(od -c "$log" | head -20)"
    [[ $(grep -c $'\r$' "$log") -eq $# ]] || fail "a line without its CR LF"
    [[ $actual == "$expected" ]] || fail "lines differ: got [$actual] expected [$expected]"
}

# Runs the copies at once; each leaves its output in $work/out.N. They wait on
# a FIFO that the script holds open for reading and writing, so none misses
# the start, and all are let go by one write.
start_copies_together() {
    local prefix=$1 i go pids=()
    rm -f "$work/start"
    mkfifo "$work/start"
    exec {go}<> "$work/start"
    for ((i = 1; i <= copies; i++)); do
        ( read -r _ < "$work/start" || true
          if "$tool" "$log" "$prefix-$i" > "$work/out.$i" 2>&1; then echo ok >> "$work/out.$i"; fi ) &
        pids+=($!)
    done
    printf 'go\n%.0s' $(seq "$copies") >&$go
    wait "${pids[@]}"
    exec {go}>&-
}

# Copies that found the file in use try again, one after the other.
retry_busy_copies() {
    local prefix=$1 i try
    for ((i = 1; i <= copies; i++)); do
        grep -qx ok "$work/out.$i" && continue
        grep -qx "code 32: I/O error 32" "$work/out.$i" || fail "copy $i: $(cat "$work/out.$i")"
        busy=$((busy + 1))
        for ((try = 1; try <= retries; try++)); do
            if "$tool" "$log" "$prefix-$i" > "$work/out.$i" 2>&1; then break; fi
            grep -qx "code 32: I/O error 32" "$work/out.$i" || fail "retry of copy $i: $(cat "$work/out.$i")"
            sleep 0.05
        done
        ((try <= retries)) || fail "copy $i never got the file"
    done
}

# 1. One copy holds the file open: every other copy gets code 32 and changes nothing.
printf '9:05:30 PM6/19/2003\r\n' > "$log"
mkfifo "$work/hold"
"$tool" "$log" holder --hold < "$work/hold" > "$work/holder.out" &
holder_pid=$!
exec {hold}> "$work/hold"
for ((i = 0; i < 200; i++)); do grep -qx holding "$work/holder.out" && break; sleep 0.05; done
grep -qx holding "$work/holder.out" || fail "holder did not start: $(cat "$work/holder.out")"
start_copies_together held
for ((i = 1; i <= copies; i++)); do
    grep -qx "code 32: I/O error 32" "$work/out.$i" || fail "copy $i while held: $(cat "$work/out.$i")"
done
[[ $(cat "$log") == $'9:05:30 PM6/19/2003\r' ]] || fail "the held file changed"
exec {hold}>&-
wait "$holder_pid" || fail "holder failed: $(cat "$work/holder.out")"
busy=0
retry_busy_copies held
expect_lines "9:05:30 PM6/19/2003" holder $(for ((i = 1; i <= copies; i++)); do echo "held-$i"; done)
echo "ok: while one copy holds the file the others get code 32, then succeed"

# 2. Copies started together on a log that does not exist yet, round after round.
busy=0
for ((round = 1; round <= rounds; round++)); do
    rm -f "$log"
    start_copies_together "round$round"
    retry_busy_copies "round$round"
    expect_lines $(for ((i = 1; i <= copies; i++)); do echo "round$round-$i"; done)
done
echo "ok: $rounds rounds of $copies copies at once, each line once and whole ($busy found the file in use)"
