#!/usr/bin/env bash
# Orca, on openbox, says the reminder when the box opens, while the keys
# typed into a terminal stay there: speech-dispatcher's generic module
# writes what Orca speaks to a file instead of a sound card. A click on OK
# then ends the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop.bash"
source "$(dirname "$0")/accessibility.bash"

spoken="$work/spoken.txt"
runtime="$work/runtime"
mkdir -p "$runtime" "$work/speech-logs"
chmod 0700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"

trap 'stop_desktop; stop_all' EXIT

start_xvfb
in_group openbox openbox
wait_until manager_running 20 "openbox did not start"
start_accessibility true

# Speech to a file: the generic module runs a command with the text, and
# the sound it would play goes to a file device (there is no sound card).
speech_config="$HOME/.config/speech-dispatcher"
mkdir -p "$speech_config/modules"
cat >"$speech_config/speechd.conf" <<CONF
LogDir "$work/speech-logs"
AudioOutputMethod "alsa"
AddModule "generic" "sd_generic" "generic.conf"
DefaultModule generic
CONF
cat >"$speech_config/modules/generic.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $spoken"
AddVoice "en" "MALE1" "default"
AddVoice "pt" "MALE1" "default"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "pt" "pt" "utf-8"
CONF
cat >"$HOME/.asoundrc" <<'CONF'
pcm.!default { type file slave.pcm "null" file "/dev/null" format "raw" }
CONF
# Orca refuses to start while another Orca of the same user runs anywhere
# on the machine (tests beside this one may run one): it runs in a process
# namespace of its own, where it sees none, and speech-dispatcher, which it
# starts and which leaves its process group, ends with that namespace.
in_group orca unshare --pid --fork --kill-child --mount-proc orca
# Waits (at most SECONDS) until Orca has said TEXT (with -x: a whole line).
until_spoken() { # [-x] TEXT SECONDS
    local whole=()
    [[ "$1" == -x ]] && whole=(-x) && shift
    local tenths=$(($2 * 10))
    until grep -qF "${whole[@]}" -- "$1" "$spoken" 2>/dev/null; do
        ((tenths-- > 0)) || return 1
        sleep 0.1
    done
}
until_spoken 'Screen reader on' 60 ||
    fail "Orca did not start speaking within 60 s (said: $(cat "$spoken" 2>/dev/null); it printed: $(tail -n 5 "$work/orca.log"))"

# The user types into a terminal.
typed="$work/typed.txt"
in_group xterm xterm -T 'typing here' -geometry 80x24+100+100 -e sh -c "cat >'$typed'"
xterm=$(first_window '^typing here$' 20)
wmctrl -i -a "$xterm"
wait_until "xterm_has_focus $xterm" 10 "the xterm did not get the keyboard"

make_locale pt_BR
start_clock
start_program -- XDG_STATE_HOME="$work/state" LANG=pt_BR.UTF-8 LC_ALL= TZ=UTC "${jumping_clock[@]}"
strip_window >/dev/null
jump_clock 1
box=$(first_window "^$reminder_caption\$" 40)
# What Orca said, in UTF-8: speech-dispatcher's generic module hands some
# versions the text in Latin-1 whatever charset it is told.
spoken_text() {
    local text
    text=$(iconv -f UTF-8 -t UTF-8 "$spoken" 2>/dev/null) || text=$(iconv -f ISO-8859-1 -t UTF-8 "$spoken")
    printf '%s\n' "$text"
}
# Orca 43 says "notification" with the caption and text on one line; Orca
# 48 says "notification", then the caption and text on a line of their own.
said_reminder() {
    awk -v box="$reminder_caption $reminder_text" '
        $0 == "notification " box || (previous == "notification" && $0 == box) { found = 1 }
        { previous = $0 }
        END { exit !found }' < <(spoken_text)
}
tenths=100
until said_reminder; do
    ((tenths-- > 0)) || fail "Orca did not say the reminder when it opened within 10 s (said: $(spoken_text))"
    sleep 0.1
done
echo "Orca said: $(spoken_text)"
times=$(spoken_text | grep -cF "$reminder_text" || true)
((times == 1)) || fail "Orca said the reminder $times times: $(spoken_text)"

# The keys typed meanwhile stay in the terminal.
xterm_has_focus "$xterm" || fail "the box took the keyboard from the xterm (focus: $(focused_window))"
xdotool type --delay 50 'still typing'
xdotool key Return
wait_until "grep -qx 'still typing' '$typed'" 5 "the keys typed did not reach the terminal (it has: $(cat "$typed"))"
running || fail "the keys typed into the terminal answered the box"

read -r x y w h < <(window_geometry "$box")
xdotool mousemove --sync $((x + w / 2)) $((y + h - 12 - 13)) click 1
wait_for_exit 20
((exit_code == 0)) || fail "exit code $exit_code after a click on OK"
echo "PASS: Orca says the reminder when it opens, and the keys stay in the terminal"
