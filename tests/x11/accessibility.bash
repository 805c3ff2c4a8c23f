# Shared by the tests of what screen readers get (sourced after lib.bash
# and desktop.bash, not a test itself): a session bus of the test's own,
# at-spi2-core's launcher of the accessibility bus on it, and the client
# that looks at the program's box as a screen reader does.

# The client, copied into the test's own folder, which every user may enter
# (the checkout may lie under a folder that only its owner may enter).
atspi_box="$work/atspi_box.py"
install -m 0644 "$(dirname "${BASH_SOURCE[0]}")/../tools/atspi_box.py" "$atspi_box"
reminder_caption='Já passou uma hora!'
reminder_text='É melhor você desligar seu computador agora e descansar um pouco.'

# A program that joins the accessibility bus runs with the jumping clock
# (lib.bash): the join is given ten seconds of the program's own clock,
# which a sped-up clock would make a few milliseconds, too few on a busy
# machine.

# Starts a session bus and the accessibility bus's launcher (each in a
# process group of its own, under the command prefix given, e.g. an
# unprivileged user), with accessibility on or off as `IsEnabled` says;
# exports DBUS_SESSION_BUS_ADDRESS and a HOME of the test's own, where dconf
# keeps the setting.
start_accessibility() { # true|false [PREFIX...]
    local enabled=$1
    shift
    accessibility_prefix=("$@")
    # (The session's user's home, where a compositor's tests made one.)
    [[ -d "$work/home" ]] || mkdir -m 0777 "$work/home"
    export HOME="$work/home"
    local address_file="$work/session-bus.address"
    : >"$address_file"
    chmod 0666 "$address_file"
    in_group session-bus "$@" env HOME="$HOME" sh -c 'exec dbus-daemon --session --nofork --nopidfile --print-address=1 >"$1"' sh "$address_file"
    wait_until "[[ -s '$address_file' ]]" 10 "the session bus did not start: $(cat "$work/session-bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address_file")
    export DBUS_SESSION_BUS_ADDRESS
    in_group at-spi "$@" env HOME="$HOME" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
        /usr/libexec/at-spi-bus-launcher --launch-immediately
    wait_until "accessibility_busctl get-property org.a11y.Bus /org/a11y/bus org.a11y.Status IsEnabled" 10 \
        "the accessibility bus's launcher did not answer: $(cat "$work/at-spi.log")"
    accessibility_busctl set-property org.a11y.Bus /org/a11y/bus org.a11y.Status IsEnabled b "$enabled" ||
        fail "cannot set IsEnabled to $enabled"
    [[ "$(accessibility_busctl get-property org.a11y.Bus /org/a11y/bus org.a11y.Status IsEnabled)" == "b $enabled" ]] ||
        fail "IsEnabled did not become $enabled"
}

# The process id of the newest accessibility bus's daemon among the test's
# process groups; false when there is none.
accessibility_daemon_pid() {
    local i
    for ((i = ${#desktop_groups[@]} - 1; i >= 0; i--)); do
        pgrep -g "${desktop_groups[i]}" -f accessibility.conf && return 0
    done
    return 1
}

# busctl on the session bus, as the user the bus runs as.
accessibility_busctl() {
    "${accessibility_prefix[@]}" env HOME="$HOME" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" busctl --user "$@"
}

# The accessibility bus's address.
accessibility_address() {
    accessibility_busctl call org.a11y.Bus /org/a11y/bus org.a11y.Bus GetAddress | sed -e 's/^s "//' -e 's/"$//'
}

# The screen reader's client, as the user the buses run as.
run_atspi_box() { # ARGUMENTS...
    "${accessibility_prefix[@]}" env HOME="$HOME" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
        DISPLAY="${DISPLAY:-}" /usr/bin/python3 "$atspi_box" "$@"
}

# The shared libraries the program has mapped.
mapped_libraries() { # PID
    awk '$6 ~ /\.so/ { print $6 }' "/proc/$1/maps" | sort -u
}

# The sockets the program holds open (socket:[INODE], one a line, sorted):
# its connection to the display server, and any to a bus.
open_sockets() { # PID
    local fd target
    for fd in "/proc/$1/fd"/*; do
        target=$(readlink "$fd" 2>/dev/null) || continue # closed meanwhile
        if [[ $target == socket:* ]]; then echo "$target"; fi
    done | sort
}
