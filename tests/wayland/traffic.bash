# The program's Wayland traffic, as WAYLAND_DEBUG=1 writes it to its standard
# error, read in one form whichever libwayland wrote it (sourced, not a test
# itself). libwayland writes a request the program sent as
#   [1234567.890]  -> wl_compositor@4.create_surface(new id wl_surface@9)
# and, from 1.23 on, with the queue's name and "#" before an object's id:
#   [1234567.890] {Default Queue}  -> wl_compositor#4.create_surface(new id wl_surface#9)
# and an event it received the same way without the arrow. Read here, each
# line becomes "-> object.request(args)" or "object.event(args)": no time,
# no queue, every object (the target and the arguments) as interface@id.
# Events libwayland discarded (for objects already gone) never reached the
# program and are left out.
#   wayland_traffic [FILE]          every message in FILE (default $work/program.err), in order
#   traffic INTERFACE[@ID]          those of one object, or of all of an interface's
#   in_traffic INTERFACE[@ID] REGEX true when one of those matches the (basic) regular expression

wayland_traffic() { # [FILE]
    sed -nE '
        /^\[ *[0-9]+\.[0-9]+\] /!d
        s/^\[[^]]*\] +(\{[^}]*\} +)?//
        s/([]A-Za-z0-9_])#([0-9]+)/\1@\2/g
        /^(-> )?[A-Za-z_][A-Za-z0-9_]*@[0-9]+\.[A-Za-z_][A-Za-z0-9_]*\(/p' "${1:-$work/program.err}"
}

traffic() { # INTERFACE[@ID]
    local object=$1
    [[ "$object" == *@* ]] || object="$object@[0-9]+"
    wayland_traffic | grep -E "^(-> )?$object\." || true
}

# Reads all of the traffic (grep -q would stop the writer halfway).
in_traffic() { # INTERFACE[@ID] REGEX
    traffic "$1" | grep -e "$2" >/dev/null
}
