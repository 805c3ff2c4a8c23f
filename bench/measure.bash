# What the benchmarks measure of a running process (sourced, not run): the
# time, its CPU and wake-ups, and its memory.

now_ns() { echo $(( ${EPOCHREALTIME/./} * 1000 )); }
seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN { print (b - a) / 1e9 }'; }
load_average() { cut -d ' ' -f 1-3 /proc/loadavg; }
# The scheduler's own count of time on a CPU, in ns.
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
# The kernel's account of user and system time (/proc/PID/stat's utime and
# stime), in clock ticks: coarse (10 ms a tick), but a second witness.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
ticks_per_second=$(getconf CLK_TCK)
# The last core this process may run on: programs measured side by side are
# pinned to one core, so that a busy machine takes from both alike.
last_allowed_core() { taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | tail -n 1 | sed 's/.*-//'; }
# Wake-ups: sleeps that ended (voluntary context switches); and preemptions.
voluntary() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }
involuntary() { awk '/^nonvoluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }

# PSS in kB: "IN-THIS-RUN LIBRARIES-SHARED RSS ANONYMOUS PROGRAM-FILE LIBRARIES-WRITTEN LIBRARIES-CLEAN-PSS"
memory() { # PID
    awk -v program="$(readlink "/proc/$1/exe")" '
        /^[0-9a-f]+-[0-9a-f]+ / {
            path = NF >= 6 ? $6 : ""
            system_file = path ~ /^\/(usr|lib|lib64|etc|var\/cache\/fontconfig)\//
            next
        }
        /^Rss:/ { rss += $2 }
        /^Anonymous:/ { anonymous += $2 }
        /^Pss:/ {
            pss += $2
            if (system_file) system_pss += $2; else own += $2
            if (path == program) program_file += $2
        }
        /^Pss_Dirty:/ && system_file { own += $2; written += $2 }
        END { print pss, own, rss, anonymous, program_file, written, system_pss - written }' "/proc/$1/smaps"
}

# USS in kB: the pages no other process maps.
unique_kb() { # PID
    awk '/^Private_(Clean|Dirty):/ { kb += $2 } END { print kb + 0 }' "/proc/$1/smaps"
}

# Private dirty in kB: the pages only this process has written (heap,
# stacks, the libraries' relocated and global data).
private_dirty_kb() { # PID
    awk '/^Private_Dirty:/ { kb += $2 } END { print kb + 0 }' "/proc/$1/smaps"
}

# The program file's resident pages in kB.
program_file_kb() { # PID
    awk -v program="$(readlink "/proc/$1/exe")" '
        /^[0-9a-f]+-[0-9a-f]+ / { mine = NF >= 6 && $6 == program; next }
        /^Rss:/ && mine { kb += $2 }
        END { print kb + 0 }' "/proc/$1/smaps"
}

mb() { awk -v kb="$1" 'BEGIN { printf "%.2f", kb / 1024 }'; }
