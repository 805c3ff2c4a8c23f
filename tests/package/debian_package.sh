#!/usr/bin/env bash
# The Debian package: lintian finds no errors; it holds exactly the files of
# an installation under /usr. Installed with dpkg -i (this machine's /usr,
# so one run at a time, and removed again whatever happens),
# /usr/bin/vigia-pausa shows the strip on Xvfb with the installed icon,
# man finds the manual page, the icons are in the hicolor theme; dpkg -r
# then leaves none of the package's files behind.
# Usage: debian_package.sh PACKAGE-FILE (as made by scripts/package); as root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "${1:?usage: $0 PACKAGE-FILE}")
source "$here/../install/lib.bash"
package=vigia-pausa
lock=/tmp/vigia-pausa-package-test.lock
fail() { echo "FAIL: $*" >&2; exit 1; } # until the X11 tests' helpers come in

echo "== lintian"
# Every tag is shown (information included); errors fail the test.
lintian_status=0
lintian_output=$(lintian --fail-on error --display-info "$deb" 2>&1) || lintian_status=$?
grep -v '^running with root privileges' <<<"$lintian_output" || true
((lintian_status == 0)) || fail "lintian reports errors"

echo "== contents"
dpkg-deb --field "$deb" Version | grep -qx "$version" || fail "package version $(dpkg-deb --field "$deb" Version), not $version"
# libsystemd, loaded for screen readers when a box opens, is recommended, not required.
depends=$(dpkg-deb --field "$deb" Depends)
recommends=$(dpkg-deb --field "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
[[ "$depends" == *libsystemd* ]] && fail "the package requires libsystemd: $depends"
[[ "$recommends" == *libsystemd0* ]] || fail "the package does not recommend libsystemd0: $recommends"
diff <(expected_files | sed 's|^|usr/|') \
     <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort) >&2 ||
    fail "the package's files differ from an installation's (< expected, > in the package)"

# --- installed on this machine: one run at a time, and removed at the end
((EUID == 0)) || fail "installing the package needs root"
exec 9>"$lock"
flock -w 900 9 || fail "another run of this test holds $lock"
installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q ' installed$'; }
installed && fail "$package is installed on this machine already; remove it first (dpkg -r $package)"

# dpkg, waiting while another package tool holds dpkg's lock.
dpkg_waiting() {
    local tries out
    for tries in $(seq 90); do
        out=$(dpkg "$@" 2>&1) && { echo "$out"; return 0; }
        grep -qi 'lock' <<<"$out" || { echo "$out" >&2; return 1; }
        sleep 10
    done
    echo "$out" >&2
    return 1
}
remove_package() {
    installed && { dpkg_waiting -r "$package" >/dev/null || echo "could not remove $package" >&2; }
    return 0
}
trap remove_package EXIT

echo "== dpkg -i"
dpkg_waiting -i "$deb" || fail "dpkg -i failed"
installed || fail "$package is not installed after dpkg -i"

# The X11 tests' helpers, for the installed program.
source "$here/../x11/lib.bash" /usr/bin
program=/usr/bin/vigia-pausa
trap 'stop_all; remove_package' EXIT
mapfile -t package_files < <(dpkg-query -L "$package")

page=$(man -w vigia-pausa) || fail "man -w finds no page"
[[ "$page" == /usr/share/man/man1/vigia-pausa.1.gz ]] || fail "man -w finds $page"
for size in "${icon_sizes[@]}"; do
    icon="/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [[ "$(dpkg-query -S "$icon" 2>/dev/null)" == "$package: $icon" ]] || fail "no icon of the package at $icon"
done
check_icons /usr

echo "== /usr/bin/vigia-pausa on Xvfb"
start_xvfb
# As an ordinary user, with a home of its own.
mkdir "$work/home"
chown 65534:65534 "$work/home"
start_program "${unprivileged[@]}" -- HOME="$work/home" XDG_STATE_HOME="$work/home/state"
strip=$(strip_window)
# On its way along the top edge from the top-left corner, at its size.
read -r x y width height < <(window_geometry "$strip")
((y == 0 && x % 10 == 0 && width == 262 && height == 21)) ||
    fail "the strip at x y width height = $x $y $width $height, not on the top edge at 262 x 21"
# Painted: the window colour, and the clock picture's black and red.
for tries in $(seq 50); do
    colours=$(import -window "$strip" -depth 8 txt:- 2>/dev/null | awk 'NR > 1 { print $3 }' | sort -u)
    grep -qx '#F0F0F0' <<<"$colours" && grep -qx '#000000' <<<"$colours" && grep -qx '#FF0000' <<<"$colours" && break
    ((tries < 50)) || fail "the strip is not painted: colours $(paste -sd ' ' <<<"$colours")"
    sleep 0.1
done
# The window's icon is the installed 32 px icon, pixel for pixel.
xprop -id "$strip" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/, /\n/g' | tail -n +3 |
    awk '{ a = int($1 / 16777216); r = int($1 / 65536) % 256; g = int($1 / 256) % 256; b = $1 % 256
           if (a == 0) r = g = b = "-"; print r "," g "," b "," a }' >"$work/window-icon"
rgba_pixels "/usr/share/icons/hicolor/32x32/apps/$app_id.png" |
    awk -F, '{ if ($4 == 0) $1 = $2 = $3 = "-"; print $1 "," $2 "," $3 "," $4 }' >"$work/installed-icon"
cmp -s "$work/window-icon" "$work/installed-icon" || fail "the window's icon is not the installed 32 px icon"
strip_moves "$strip" || fail "the strip does not move"
kill -TERM "$program_pid"
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after SIGTERM"
stop_xvfb_server

echo "== dpkg -r"
dpkg_waiting -r "$package" >/dev/null || fail "dpkg -r failed"
installed && fail "$package is still installed after dpkg -r"
dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'config-files' && fail "dpkg -r left configuration behind"
left=()
for path in "${package_files[@]}"; do
    [[ -e "$path" && ! -d "$path" ]] && left+=("$path")
done
[[ -e /usr/share/doc/$package ]] && left+=("/usr/share/doc/$package")
((${#left[@]} == 0)) || fail "dpkg -r left behind: ${left[*]}"
echo "PASS: the Debian package"
