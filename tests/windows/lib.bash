# Helpers of the Windows tests. Sourced, not run:
#   fail MESSAGE...             says why on standard error and exits 1
#   wait_for SECONDS COMMAND... until the command succeeds (1 when it never does)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
