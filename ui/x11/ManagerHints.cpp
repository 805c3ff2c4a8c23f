#include "ui/x11/ManagerHints.h"

#include "ui/x11/Session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace ui::x11 {

void write_manager_hints(Session const& session, Window window, ManagerHints hints)
{
    auto* display = session.display;
    if (!hints.focus_on_map) {
        // A user time of 0: the user has not touched the window yet, so it
        // must not take the focus from the window they are working in.
        long const never = 0;
        XChangeProperty(display, window, session.atoms.user_time, XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<unsigned char const*>(&never), 1);
    }
    if (!hints.takes_keyboard) {
        XWMHints no_input {};
        no_input.flags = InputHint | StateHint;
        no_input.input = False;
        no_input.initial_state = NormalState;
        XSetWMHints(display, window, &no_input);
    }
    if (hints.keep_above) {
        XChangeProperty(display, window, session.atoms.state, XA_ATOM, 32, PropModeAppend,
            reinterpret_cast<unsigned char const*>(&session.atoms.state_above), 1);
    }
}

}
