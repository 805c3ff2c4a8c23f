#!/bin/bash
# The time and the date of a line come from one reading of the clock: with a
# clock that moves on a whole second at every reading, started at the last
# second of a day, the line still pairs 23:59:59 with that day's date.
set -euo pipefail
build=$1
tool=$(find "$build" -type f -name now_local_line -perm -u+x -print -quit)
faketime_library=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[[ -x $tool ]] || { echo "now_local_line not built under $build"; exit 1; }
[[ -f $faketime_library ]] || { echo "libfaketime missing: apt-get install libfaketime"; exit 1; }

check() {
    local zone=$1 start=$2 expected=$3 line
    # A sanitised build would refuse the preloaded library otherwise.
    line=$(TZ=$zone FAKETIME="@$start i1.0" LD_PRELOAD=$faketime_library \
        ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 "$tool")
    if [[ $line != "$expected" ]]; then
        echo "FAIL: TZ=$zone at $start: got '$line', expected '$expected'"
        exit 1
    fi
    echo "ok: TZ=$zone at $start: $line"
}

check UTC "2003-06-19 23:59:59" "23:59:5919/06/2003"
check UTC "2003-12-31 23:59:59" "23:59:5931/12/2003"
check BRT3 "2003-06-19 23:59:59" "23:59:5919/06/2003"
