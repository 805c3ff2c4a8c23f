#!/usr/bin/env bash
# The real 64-bit Windows program started on a desktop that refuses to make
# its windows (a hook of the tests' own, set from outside by a launcher):
# when the application window, or the strip, cannot be made, the start-up
# error box says so and the program ends with exit code 1.
#
#   tests/windows/startup_failure.sh PROGRAM.exe
# Needs WINEPREFIX set to a prefix that is ready (scripts/test-windows).
set -euo pipefail
program=${1:?usage: $0 PROGRAM.exe}
source "$(dirname "$0")/desktop.bash"

start_desktop
build_tool start_refusing_windows
build_tool refuse_windows -shared
build_tool answer_box
mv "$work/refuse_windows.exe" "$work/refuse_windows.dll"

# The window classes the program registers: the application window's (the
# task-bar entry) and the strip's.
for refused in VigiaPausaApplication VigiaPausaWindow; do
    echo "== $refused refused"
    start wine "$work/start_refusing_windows.exe" "$refused" "$(winepath -w "$program")"
    wine "$work/answer_box.exe" "Application Error" 30 >"$work/box.txt" ||
        fail "no start-up error box: $(cat "$work/program.out")"
    code=$(exit_code)
    [[ "$code" == 1 ]] || fail "the program ended with $code, not 1"
    grep -qE '^Exception EOutOfResources in module vigia-pausa\.exe at [0-9A-Fa-f]{16}\.$' "$work/box.txt" ||
        fail "the box's first line: $(head -1 "$work/box.txt")"
    [[ "$(sed -n 2p "$work/box.txt")" == "Error creating window." ]] || fail "the box's message: $(sed -n 2p "$work/box.txt")"
    echo "start-up error box, then exit code 1: $(tr '\n' ' ' <"$work/box.txt")"
done
echo "PASS"
