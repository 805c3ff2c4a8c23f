#!/bin/bash
# The log file's faults that need the system's help to make: a folder the
# user may not write, a read-only file, a read-only file system and a full
# disk. Each: the right code and text, nothing already in the file changed,
# no part of a line left, and the next try works once the cause is gone.
# Needs root and mount permission (in a private mount namespace, so nothing
# is left mounted); exits 77 (skipped) without them.
set -euo pipefail
build=$1
skip=77

if [[ -z ${LOG_FILE_FAULTS_PRIVATE:-} ]]; then
    [[ $(id -u) -eq 0 ]] || { echo "SKIP: needs root to mount and to change user"; exit $skip; }
    unshare --mount --propagation private true 2>/dev/null \
        || { echo "SKIP: no private mount namespace here (needs mount permission)"; exit $skip; }
    LOG_FILE_FAULTS_PRIVATE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

found=$(find "$build" -type f -name append_log_line -perm -u+x -print -quit)
[[ -x $found ]] || { echo "append_log_line not built under $build"; exit 1; }
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
work=$(mktemp -d)
trap 'umount -R "$work/mnt" 2>/dev/null || true; rm -rf "$work"' EXIT
chmod 0755 "$work"
tool=$work/append_log_line # where the unprivileged user can reach it
cp "$found" "$tool"
chmod 0755 "$tool"
earlier=$'9:05:30 PM6/19/2003\r\n14:05:3019/06/2003\r\n'
line=14:05:3019/06/2003

fail() { echo "FAIL: $*"; exit 1; }

# Runs the tool (with any prefix) and expects it to fail with the given output.
expect_error() {
    local expected=$1 output
    shift
    if output=$("$@" 2>&1); then fail "succeeded, expected '$expected'"; fi
    [[ $output == "$expected" ]] || fail "got '$output', expected '$expected'"
}

expect_content() {
    local log=$1 expected=$2
    cmp -s "$log" <(printf '%s' "$expected") || fail "$log holds: $(od -c "$log" | head -20)"
}

# A folder the user may not write: no file can be made there.
mkdir -m 0755 "$work/closed"
expect_error "code 5: File access denied" "${nobody[@]}" "$tool" "$work/closed/vigia.ini" "$line"
[[ -z $(ls -A "$work/closed") ]] || fail "something was made in the closed folder"
chmod 0777 "$work/closed"
"${nobody[@]}" "$tool" "$work/closed/vigia.ini" "$line" || fail "retry in the opened folder"
expect_content "$work/closed/vigia.ini" "$line"$'\r\n'
echo "ok: a folder that may not be written gives code 5, then works once allowed"

# A read-only file in a folder the user may write.
mkdir -m 0777 "$work/readonly-file"
printf '%s' "$earlier" > "$work/readonly-file/vigia.ini"
chmod 0444 "$work/readonly-file/vigia.ini"
expect_error "code 5: File access denied" "${nobody[@]}" "$tool" "$work/readonly-file/vigia.ini" "$line"
expect_content "$work/readonly-file/vigia.ini" "$earlier"
chmod 0666 "$work/readonly-file/vigia.ini"
"${nobody[@]}" "$tool" "$work/readonly-file/vigia.ini" "$line" || fail "retry on the writable file"
expect_content "$work/readonly-file/vigia.ini" "$earlier$line"$'\r\n'
echo "ok: a read-only file gives code 5 and stays as it was, then works once writable"

# A read-only file system, with and without the file, even for root.
mkdir "$work/mnt"
printf '%s' "$earlier" > "$work/mnt/vigia.ini"
mount --bind "$work/mnt" "$work/mnt"
mount -o remount,bind,ro "$work/mnt"
expect_error "code 5: File access denied" "$tool" "$work/mnt/vigia.ini" "$line"
expect_error "code 5: File access denied" "$tool" "$work/mnt/new.ini" "$line"
umount "$work/mnt"
expect_content "$work/mnt/vigia.ini" "$earlier"
[[ ! -e $work/mnt/new.ini ]] || fail "a file was made on the read-only file system"
"$tool" "$work/mnt/vigia.ini" "$line" || fail "retry once writable"
expect_content "$work/mnt/vigia.ini" "$earlier$line"$'\r\n'
echo "ok: a read-only file system gives code 5 and changes nothing, then works once writable"

# A full disk when the buffered line goes out at the close. The log ends ten
# bytes short of a page, so the first bytes of the line still fit and the
# write fails part-way: the file must be put back to its old size.
page=$(getconf PAGESIZE)
for text in "$line" "$(printf 'L%.0s' $(seq 300))"; do
    rm -rf "$work/mnt"/*
    mount -t tmpfs -o size=$((16 * page)) tmpfs "$work/mnt"
    log=$work/mnt/vigia.ini
    old=$(printf '%s' "$earlier"; printf '.%.0s' $(seq $((page - 10 - ${#earlier}))); printf '\x1ajunk')
    printf '%s' "$old" > "$log"
    kept=${old%$'\x1a'junk}
    dd if=/dev/zero of="$work/mnt/filler" bs="$page" status=none 2>/dev/null || true
    expect_error "code 112: I/O error 112" "$tool" "$log" "$text"
    expect_content "$log" "$kept"
    rm "$work/mnt/filler"
    "$tool" "$log" "$text" || fail "retry once there is room"
    expect_content "$log" "$kept$text"$'\r\n'
    umount "$work/mnt"
    echo "ok: a full disk at the close gives code 112 and leaves no part of a ${#text}-byte line, then works once there is room"
done
