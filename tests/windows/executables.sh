#!/usr/bin/env bash
# What the two Windows executables say about themselves: the machine, a GUI
# program, no DLL beyond the system's own, the icon "MAINICON" (32 x 32, 256
# colours), the version record 1.0.0.1 in Portuguese (Brazil) with code page
# 1252 and no names, no manifest, stripped, without the C++ library's
# demangler (the program names types with its own reader) and without the
# pthread library (the program is built by the win32 thread-model compilers),
# and at most 200 KB.
#
#   tests/windows/executables.sh WIN32.exe WIN64.exe
set -euo pipefail
info="/usr/bin/python3 $(dirname "$0")/tools/pe_info.py"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
max_bytes=200000
check() { # PROGRAM MACHINE
    local program=$1 machine=$2 facts sections dll size
    facts=$($info "$program") || fail "cannot read $program's headers"
    grep -qx "machine $machine" <<<"$facts" || fail "$program is not for $machine"
    grep -qx "subsystem gui" <<<"$facts" || fail "$program is not a GUI program"
    for dll in $(sed -n 's/^import //p' <<<"$facts"); do
        case "${dll^^}" in
        KERNEL32.DLL | USER32.DLL | GDI32.DLL | MSVCRT.DLL) ;;
        *) fail "$program needs $dll" ;;
        esac
    done
    grep -qx "resource 14 MAINICON 1046 20" <<<"$facts" || fail "$program has no icon MAINICON"
    grep -qx "icon 32x32 256 8" <<<"$facts" || fail "$program's icon is not 32 x 32 in 256 colours"
    grep -qx "version 1.0.0.1 0416 1252" <<<"$facts" || fail "$program's version record: $(grep version <<<"$facts")"
    [[ "$(grep '^version-text' <<<"$facts")" == "version-text FileVersion=1.0.0.1" ]] ||
        fail "$program's version texts: $(grep '^version-text' <<<"$facts")"
    ! grep -q '^resource 24 ' <<<"$facts" || fail "$program embeds a manifest"
    sections=$(x86_64-w64-mingw32-objdump -h "$program") || fail "objdump cannot read $program's sections"
    ! grep -q '\.debug_' <<<"$sections" || fail "$program is not stripped"
    # A text only the library's demangler holds.
    ! grep -qaF 'java resource ' "$program" || fail "$program carries the C++ library's demangler"
    # A source path only the pthread library's assertions hold.
    ! grep -qaF 'winpthreads' "$program" || fail "$program carries the pthread library"
    size=$(stat -c %s "$program")
    ((size <= max_bytes)) || fail "$program is $size bytes, over $max_bytes"
    echo "$program: $size bytes"
}
check "${1:?usage: $0 WIN32.exe WIN64.exe}" i386
check "${2:?usage: $0 WIN32.exe WIN64.exe}" x86_64
echo PASS
