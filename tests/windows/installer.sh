#!/usr/bin/env bash
# The installer and the portable zip as Windows users get them. The
# installer: a 64-bit GUI program with the program's icon, its version
# record, and a manifest that asks for no administrator rights. Under Wine,
# in a fresh prefix of its own: a silent install (the files, the program
# byte for byte the shipped one, the Start menu shortcut, the
# installed-programs entry, no Startup shortcut); again with /AUTOSTART (the
# Startup shortcut), and again without it (the choice kept); the texts in
# Portuguese (Brazil) and in English by the user's language (the shortcut's
# comment, and the installer window's title on Xvfb); a running copy closed
# before the files are replaced; the silent uninstall (nothing left but the
# log, in either of its places); and a folder of the user's choice kept by
# the next installation. The zip: the program, the licence and the read-me.
#
#   tests/windows/installer.sh INSTALLER.exe PORTABLE.zip WIN32.exe WIN64.exe
set -euo pipefail
installer=${1:?usage: $0 INSTALLER.exe PORTABLE.zip WIN32.exe WIN64.exe}
zip=${2:?usage: $0 INSTALLER.exe PORTABLE.zip WIN32.exe WIN64.exe}
program32=${3:?usage: $0 INSTALLER.exe PORTABLE.zip WIN32.exe WIN64.exe}
program64=${4:?usage: $0 INSTALLER.exe PORTABLE.zip WIN32.exe WIN64.exe}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/xvfb.bash"
source "$here/lib.bash"
info="/usr/bin/python3 $here/tools/pe_info.py"
shortcut_info="/usr/bin/python3 $here/tools/shortcut_info.py"

name=Vigia-pausa
version=1.0.0.1
publisher="Vigia-pausa developers"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vigia-pausa'
# The installer's texts the tests look for, by language.
declare -A shortcut_comment=(
    [pt_BR]="Lembra de descansar depois de uma hora no computador"
    [en_US]="Reminds you to rest after an hour at the computer")
declare -A window_title=([pt_BR]="Instalação do Vigia-pausa" [en_US]="Vigia-pausa Setup")

# Each run of Wine's or of the installer's is given this long.
run_seconds=120

export WINEPREFIX="$root/build/wine-installer-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=pt_BR.UTF-8
work=$(mktemp -d)
finish() {
    wineserver -k 2>/dev/null || true
    stop_xvfb_server
    rm -rf "$work"
}
trap finish EXIT

echo "== the installer's executable"
facts=$($info "$installer")
grep -qx "machine x86_64" <<<"$facts" || fail "the installer is not a 64-bit program: $(grep machine <<<"$facts")"
grep -qx "subsystem gui" <<<"$facts" || fail "the installer is not a GUI program"
grep -qx "execution-level asInvoker" <<<"$facts" || fail "the installer asks for rights: $(grep execution-level <<<"$facts")"
[[ "$(grep '^icon' <<<"$facts")" == "$($info "$program32" | grep '^icon')" ]] ||
    fail "the installer's icon is not the program's: $(grep '^icon' <<<"$facts")"
for language in 0416 0409; do
    grep -qx "version $version $language 1252" <<<"$facts" || fail "no version record $version for language $language"
done
for text in "ProductName=$name" "FileVersion=$version" "ProductVersion=$version" "CompanyName=$publisher" \
    "FileDescription=${window_title[pt_BR]}" "FileDescription=${window_title[en_US]}"; do
    grep -qxF "version-text $text" <<<"$facts" || fail "the installer's version record lacks $text"
done

echo "== the portable zip"
/usr/bin/python3 - "$zip" "$program32" "$root/LICENSE" "$version" <<'EOF' || fail "the zip's contents"
import sys, zipfile
archive, program, licence, version = sys.argv[1:]
with zipfile.ZipFile(archive) as z:
    names = sorted(z.namelist())
    assert names == ["LICENSE.txt", "README.txt", "vigia-pausa.exe"], names
    assert z.read("vigia-pausa.exe") == open(program, "rb").read(), "vigia-pausa.exe is not the 32-bit program"
    assert z.read("LICENSE.txt") == open(licence, "rb").read().replace(b"\n", b"\r\n"), "LICENSE.txt"
    readme = z.read("README.txt")
    assert readme.startswith(b"\xef\xbb\xbf"), "README.txt has no byte order mark"
    text = readme[3:].decode("utf-8")
    assert "\r\n" in text and "\n" not in text.replace("\r\n", ""), "README.txt has other line ends than CR LF"
    assert "Vigia-pausa " + version in text, "README.txt names no version"
    for needed in ("vigia-pausa.exe", "shell:startup", "vigia.ini", "LICENSE.txt"):
        assert needed in text, "README.txt does not mention " + needed
EOF

echo "== a fresh Wine prefix"
# The display first: Wine's desktop, started with the prefix, keeps the
# display it found.
start_xvfb_server "$work/xvfb.log" || fail "no X server: $(cat "$work/xvfb.log")"
rm -rf "$WINEPREFIX"
wine cmd /c exit
timeout "$run_seconds" wineserver -w || fail "the new prefix did not settle"
# Windows paths of the user's folders, as this prefix names them.
shell_folder() { # NAME -> Unix path
    local value
    value=$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v "$1" |
        sed -n "s/^ *$1 *REG_SZ *//p" | tr -d '\r')
    realpath -m "$(winepath -u "$value" | tr -d '\r')"
}
programs=$(shell_folder Programs)
startup=$(shell_folder StartUp)
local_data=$(shell_folder "Local AppData")
install_dir="$local_data/Programs/$name"
install_dir_windows=$(winepath -w "$install_dir" | tr -d '\r')
# The log, in both its places: c:\windows, and the user's VirtualStore copy.
logs=("$WINEPREFIX/drive_c/windows/vigia.ini" "$local_data/VirtualStore/Windows/vigia.ini")
mkdir -p "$(dirname "${logs[1]}")"
for log in "${logs[@]}"; do
    printf '09:15:00 01/12/2026\r\n' >"$log"
    cp "$log" "$work/$(basename "$(dirname "$log")").log"
done

install() { # [SWITCH...]: silently, as the user's language (LC_ALL) says
    timeout "$run_seconds" wine "$installer" /S "$@" || fail "the silent install ${*:-} ended with $?"
}
registry_value() { # NAME -> "TYPE VALUE"
    wine reg query "$uninstall_key" /v "$1" 2>/dev/null | sed -n "s/^ *$1 *\(REG_[A-Z]*\) *\(.*\)$/\1 \2/p" | tr -d '\r'
}
check_shortcut() { # SHORTCUT.lnk LANGUAGE
    local facts
    [[ -f "$1" ]] || fail "no shortcut $1"
    facts=$($shortcut_info "$1")
    grep -qxF "target $install_dir_windows\\vigia-pausa.exe" <<<"$facts" || fail "$1 points elsewhere: $facts"
    grep -qxF "icon $install_dir_windows\\vigia-pausa.exe 0" <<<"$facts" || fail "$1 carries another icon: $facts"
    grep -qxF "description ${shortcut_comment[$2]}" <<<"$facts" || fail "$1's comment is not in $2: $facts"
}

echo "== silent install"
install
[[ "$(cd "$install_dir" && ls | sort | tr '\n' ' ')" == "LICENSE.txt uninstall.exe vigia-pausa.exe " ]] ||
    fail "installed files: $(ls "$install_dir")"
cmp -s "$install_dir/vigia-pausa.exe" "$program32" || fail "the installed program is not the shipped 32-bit one"
cmp -s <(tr -d '\r' <"$install_dir/LICENSE.txt") "$root/LICENSE" || fail "the installed licence differs"
check_shortcut "$programs/$name.lnk" pt_BR
[[ ! -e "$startup/$name.lnk" ]] || fail "a Startup shortcut was made although nobody asked for one"
size_kb=$(($(cat "$install_dir"/* | wc -c) / 1024))
declare -A expected=(
    [DisplayName]="REG_SZ $name"
    [DisplayVersion]="REG_SZ $version"
    [Publisher]="REG_SZ $publisher"
    [DisplayIcon]="REG_SZ $install_dir_windows\\vigia-pausa.exe,0"
    [InstallLocation]="REG_SZ $install_dir_windows"
    [UninstallString]="REG_SZ \"$install_dir_windows\\uninstall.exe\""
    [QuietUninstallString]="REG_SZ \"$install_dir_windows\\uninstall.exe\" /S"
    [NoModify]="REG_DWORD 0x1"
    [NoRepair]="REG_DWORD 0x1"
    [EstimatedSize]="REG_DWORD $(printf '0x%x' "$size_kb")")
for value in "${!expected[@]}"; do
    got=$(registry_value "$value")
    [[ "$got" == "${expected[$value]}" ]] || fail "installed-programs entry $value is '$got', not '${expected[$value]}'"
done
echo "files, Start menu shortcut, installed-programs entry; no Startup shortcut"

echo "== silent install with /AUTOSTART, then again without it"
install /AUTOSTART
check_shortcut "$startup/$name.lnk" pt_BR
install
[[ -e "$startup/$name.lnk" ]] || fail "installing again dropped the start at sign-in chosen before"
echo "Startup shortcut made on request and kept by the next install"

echo "== the user's language: English"
LC_ALL=en_US.UTF-8 install
check_shortcut "$programs/$name.lnk" en_US
# A title, with or without the space the installer's pages add after it.
titled() { xdotool search --name "^$1 ?\$" >/dev/null 2>&1; }
for language in en_US pt_BR; do
    LC_ALL=$language.UTF-8 wine "$installer" >/dev/null 2>&1 &
    installer_pid=$!
    wait_for 60 titled "${window_title[$language]}" ||
        fail "no installer window titled '${window_title[$language]}' for $language: $(xdotool search --name . getwindowname %@ 2>/dev/null | sort -u | tr '\n' '|')"
    wineserver -k
    wait "$installer_pid" || true
    echo "$language: the installer's window is '${window_title[$language]}'"
done

echo "== a running copy is closed first"
wine "$program64" >/dev/null 2>&1 &
program_pid=$!
wait_for 60 titled "$name" || fail "the 64-bit program showed no window"
install
wait_for 20 eval '! kill -0 $program_pid 2>/dev/null' || fail "the running copy was not closed"
wait "$program_pid" || fail "the running copy ended with $?"
cmp -s "$install_dir/vigia-pausa.exe" "$program32" || fail "the program was not replaced"
echo "closed (exit code 0) and replaced"

echo "== silent uninstall"
quiet=$(registry_value QuietUninstallString)
quiet=${quiet#REG_SZ }
uninstaller=$(sed -n 's/^"\(.*\)" \/S$/\1/p' <<<"$quiet")
[[ -n "$uninstaller" ]] || fail "the quiet uninstall command is '$quiet'"
timeout "$run_seconds" wine "$uninstaller" /S || fail "the silent uninstall ended with $?"
# The uninstaller runs on from a copy of itself in the temporary folder.
timeout "$run_seconds" wineserver -w || fail "the uninstaller did not end"
[[ ! -e "$install_dir" ]] || fail "left in the program's folder: $(ls -A "$install_dir")"
[[ ! -e "$programs/$name.lnk" ]] || fail "the Start menu shortcut was left"
[[ ! -e "$startup/$name.lnk" ]] || fail "the Startup shortcut was left"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the installed-programs entry was left"
for log in "${logs[@]}"; do
    cmp -s "$log" "$work/$(basename "$(dirname "$log")").log" || fail "the log $log was not left as it was"
done
left=$(find "$WINEPREFIX/drive_c" -iname '*vigia*' ! -path "${logs[0]}" ! -path "${logs[1]}")
[[ -z "$left" ]] || fail "left behind: $left"
echo "nothing left but the log"

echo "== installed into a folder of the user's choice, then again without naming it"
chosen_windows='C:\Vigia'
chosen="$WINEPREFIX/drive_c/Vigia"
install "/D=$chosen_windows"
install
cmp -s "$chosen/vigia-pausa.exe" "$program32" || fail "not installed into the folder chosen"
[[ ! -e "$install_dir" ]] || fail "installing again went to the usual folder, not to the one chosen before"
[[ "$(registry_value InstallLocation)" == "REG_SZ $chosen_windows" ]] || fail "the entry names $(registry_value InstallLocation)"
timeout "$run_seconds" wine "$chosen_windows\uninstall.exe" /S || fail "the silent uninstall ended with $?"
timeout "$run_seconds" wineserver -w || fail "the uninstaller did not end"
[[ ! -e "$chosen" ]] || fail "left in the folder chosen: $(ls -A "$chosen")"
echo "the same folder again, and removed"

echo PASS
