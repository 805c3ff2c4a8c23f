#!/usr/bin/env bash
# The program in a broken environment: the state and home variables unset,
# empty or relative, no home at all, a locale that does not exist or is not
# UTF-8. In each the program starts (the strip is mapped and crawls) and the
# hour still comes (libfaketime runs the clock 360 times faster): either the
# reminder box, with the line in the log where the freedesktop rule puts it
# ($XDG_STATE_HOME when absolute, else $HOME/.local/state when absolute, else
# the passwd home's .local/state) and answering the box ends the program
# with exit code 0; or, where nothing can be written, the error box
# "Vigia-pausa" with standard error naming what could not be written, the
# program running on.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

# Beyond what the other tests of the real program use: the locale sources
# and character maps for localedef, unshare and mount for a private passwd.
missing=()
[[ -d /usr/share/i18n/charmaps ]] || missing+=(locales)
command -v unshare >/dev/null || missing+=(util-linux)
command -v mount >/dev/null || missing+=(mount)
if ((${#missing[@]})); then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

reminder_title='^Já passou uma hora!$'
clock="@2031-06-19 08:00:00 x180" # an hour is twenty seconds: a box is answered before the next
user_id=65534                     # the unprivileged user the "nobody" rows run as

# The lines each locale writes for an hour after 08:00 on 19 June 2031 (the
# hour can be 10 when start-up is slow, sped up 180 times too).
declare -A line_format=(
    [C]=$'^(09|10):[0-5][0-9]:[0-5][0-9]06/19/31\r$'            # %H:%M:%S, %m/%d/%y
    [pt_BR]=$'^(09|10):[0-5][0-9]:[0-5][0-9]19/06/2031\r$'       # %H:%M:%S, %d/%m/%Y
)

# Locales made in the test's folder: a fresh machine has only C.
mkdir -p "$work/locales"
for locale in pt_BR.UTF-8 pt_BR.ISO-8859-1 el_GR.ISO-8859-7; do
    localedef -i "${locale%%.*}" -f "${locale#*.}" "$work/locales/$locale" 2>/dev/null ||
        [[ -d "$work/locales/$locale" ]] || fail "cannot make the locale $locale"
done
# el_GR's times: 12-hour with the morning's "πμ" (in ISO-8859-7) in glibc
# up to 2.36 (Debian 12), 24-hour in later ones (Debian 13).
greek_time=$(LOCPATH="$work/locales" LC_ALL=el_GR.ISO-8859-7 locale t_fmt)
case $greek_time in
%r) line_format[el_GR]=$'^(09|10):[0-5][0-9]:[0-5][0-9] \xf0\xec19/06/2031\r$' ;; # %I:%M:%S %p, %d/%m/%Y
%T) line_format[el_GR]=$'^(09|10):[0-5][0-9]:[0-5][0-9]19/06/2031\r$' ;;           # %H:%M:%S, %d/%m/%Y
*) fail "el_GR's time format here is $greek_time, not one this test knows" ;;
esac

start_xvfb

# A launcher that runs the program as the unprivileged user, with a passwd
# file of our own (in a private mount namespace) giving it the home folder
# $1; the program keeps the launcher's process id.
as_nobody() { # PASSWD-HOME
    local passwd="$case_dir/passwd"
    awk -F: -v OFS=: -v id="$user_id" -v home="$1" '$3 == id { $6 = home } { print }' /etc/passwd >"$passwd"
    grep -q "^[^:]*:[^:]*:$user_id:" "$passwd" || echo "nobody:x:$user_id:$user_id:nobody:$1:/usr/sbin/nologin" >>"$passwd"
    launcher=(unshare --mount --propagation private
        sh -c 'mount --bind "$0" /etc/passwd && exec "$@"' "$passwd" "${unprivileged[@]}")
}

# Every reminder box the program opens is answered until the program ends;
# prints how many boxes there were (one, unless the machine is so slow
# that the next hour came first and its box opened inside the first).
answer_reminders() {
    local seen=() box tries
    for tries in $(seq 100); do
        running || break
        for box in $(xdotool search --onlyvisible --name "$reminder_title" 2>/dev/null); do
            [[ " ${seen[*]} " == *" $box "* ]] || seen+=("$box")
            xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
        done
        sleep 0.3
    done
    echo "${#seen[@]}"
}

# The error box: a window titled like the strip that is not the strip.
wait_for_error_box() { # STRIP
    local tries found
    for tries in $(seq 400); do
        found=$(xdotool search --onlyvisible --name '^Vigia-pausa$' 2>/dev/null | grep -vx "$1" || true)
        [[ -n "$found" ]] && { echo "$found"; return 0; }
        sleep 0.1
    done
    fail "no error box within 40 s"
}

reference_box_pixels=

# One row of the table. "@" in the expected place, the passwd home and the
# environment stands for the row's own folder. The program runs in its
# subfolder cwd, where a relative setting would put the log. (The font
# cache goes under $HOME as it is, relative or not: only the log is looked
# for.)
run_case() { # NAME USER PASSWD-HOME EXPECTED FORMAT ENVIRONMENT...
    local name=$1 user=$2 passwd_home=${3//@/$work/$1} expected=${4//@/$work/$1} format=$5
    shift 5
    case_dir="$work/$name"
    mkdir -p "$case_dir/cwd"
    local environment=() setting
    for setting in "$@"; do
        environment+=("${setting//@/$case_dir}")
    done

    launcher=()
    if [[ "$user" == nobody ]]; then
        [[ "$passwd_home" == "$case_dir"/* ]] && { mkdir -p "$passwd_home"; chown "$user_id:$user_id" "$passwd_home"; }
        chown "$user_id:$user_id" "$case_dir/cwd"
        as_nobody "$passwd_home"
    fi
    start_program "${launcher[@]}" -- -i -C "$case_dir/cwd" DISPLAY="$DISPLAY" TZ=UTC LOCPATH="$work/locales" \
        LD_PRELOAD="$faketime_library" FAKETIME="$clock" "${environment[@]}"

    local strip
    strip=$(strip_window 30)
    strip_moves "$strip" || fail "$name: the strip stands still"

    if [[ "$expected" == error:* ]]; then
        local box
        box=$(wait_for_error_box "$strip")
        grep -qF "Vigia-pausa: ${expected#error:}: " "$work/program.err" ||
            fail "$name: standard error does not name '${expected#error:}': $(cat "$work/program.err")"
        [[ -n "$(xdotool search --name "$reminder_title" 2>/dev/null)" ]] && fail "$name: a reminder without a log line"
        strip_moves "$strip" || fail "$name: the strip stands still behind the error box"
        xdotool windowfocus --sync "$box" key Return
        sleep 0.5
        running || fail "$name: the program ended after the error box"
        kill -TERM "$program_pid"
        wait_for_exit 20
        ((exit_code == 0)) || fail "$name: exit code $exit_code after SIGTERM"
        [[ -z "$(find "$case_dir" -name vigia.ini)" ]] || fail "$name: a log file appeared: $(find "$case_dir" -name vigia.ini)"
    else
        local box pixels
        box=$(first_window "$reminder_title" 60)
        # The box's texts are the program's own: the same picture whatever the
        # locale's character set.
        pixels=$(painted_pixels "$box" | md5sum)
        if [[ -z "$reference_box_pixels" ]]; then
            reference_box_pixels=$pixels
        elif [[ "$pixels" != "$reference_box_pixels" ]]; then
            fail "$name: the reminder box does not look as in the first case"
        fi
        local boxes
        boxes=$(answer_reminders)
        wait_for_exit 20
        ((exit_code == 0)) || fail "$name: exit code $exit_code after the reminder was answered"

        local log="$expected/vigia.ini"
        [[ "$(find "$case_dir" -name vigia.ini)" == "$log" ]] ||
            fail "$name: the log is not (only) at $log: $(find "$case_dir" -name vigia.ini)"
        local lines
        lines=$(LC_ALL=C grep -c '' "$log")
        ((lines == boxes)) || fail "$name: $lines log lines for $boxes reminder boxes"
        LC_ALL=C grep -qvE "${line_format[$format]}" "$log" &&
            fail "$name: a line not in the $format format: $(od -c "$log" | head -n 5)"
        [[ "$(tail -c 1 "$log" | od -An -tx1)" == " 0a" ]] || fail "$name: the log does not end in a line end"
        if [[ "$user" == nobody ]]; then
            # Folders made for the log are the user's own and private.
            [[ "$(stat -c '%u %a' "$expected")" == "$user_id 700" ]] ||
                fail "$name: $expected is $(stat -c 'owned by %u, mode %a' "$expected")"
        fi
    fi
    echo "ok: $name"
}

# A home that cannot be made: the unprivileged user's usual one, unless this
# machine has one there.
unmakeable_home=/nonexistent
[[ -e "$unmakeable_home" ]] && unmakeable_home="$work/root-only/home" && mkdir -m 0755 "$work/root-only"

# name                  user   passwd home        the log's folder, or error: what standard error names              format environment
run_case xdg_unset       root   -                  @/home/.local/state                                                C      HOME=@/home
run_case xdg_empty       root   -                  @/home/.local/state                                                C      HOME=@/home XDG_STATE_HOME=
run_case xdg_relative    root   -                  @/home/.local/state                                                C      HOME=@/home XDG_STATE_HOME=state
run_case home_unset      nobody @/passwd-home      @/passwd-home/.local/state                                         C
run_case home_empty      nobody @/passwd-home      @/passwd-home/.local/state                                         C      HOME= XDG_STATE_HOME=
run_case home_relative   nobody @/passwd-home      @/passwd-home/.local/state                                         C      HOME=home XDG_STATE_HOME=home/.local/state
run_case home_unmakeable nobody "$unmakeable_home" "error:$unmakeable_home/.local/state/vigia.ini"                     -
run_case no_home         nobody ""                 "error:vigia.ini (neither XDG_STATE_HOME nor a home folder is usable)" -
run_case no_such_lang    root   -                  @/state                                                            C      XDG_STATE_HOME=@/state LANG=xx_XX.UTF-8
run_case no_such_lc_all  root   -                  @/state                                                            C      XDG_STATE_HOME=@/state LANG=pt_BR.UTF-8 LC_ALL=pt_XX.UTF-8
run_case latin1          root   -                  @/state                                                            pt_BR  XDG_STATE_HOME=@/state LANG=pt_BR.ISO-8859-1
run_case greek           root   -                  @/state                                                            el_GR  XDG_STATE_HOME=@/state LC_ALL=el_GR.ISO-8859-7
[[ -e /nonexistent && "$unmakeable_home" == /nonexistent ]] && fail "the program made /nonexistent"
echo "PASS: a broken environment"
