#!/usr/bin/env bash
# cmake --install into a fresh prefix installs exactly the expected files:
# the program, its desktop entry, icons, metadata, manual page, licence and
# change log; the entry, metadata and manual page pass their validators, and
# each icon is the program's icon scaled by nearest neighbour.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
build_dir=$(cd "${1:?usage: $0 BUILD-DIR}" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
diff <(expected_files) <(files_under "$prefix") >&2 || fail "the installed files differ from the expected list (< expected, > installed)"
[[ -x "$prefix/bin/vigia-pausa" ]] || fail "the program is not executable"

check_metadata "$prefix"
check_icons "$prefix"
echo "PASS: the install tree"
