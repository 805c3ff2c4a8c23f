#include "ui/x11/ManagerHints.h"

#include "ui/x11/X11Display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace ui::x11 {

void write_manager_hints(X11Display const& x11, Window window, ManagerHints hints)
{
    auto* display = x11.display;
    if (!hints.focus_on_map) {
        // A user time of 0: the user has not touched the window yet, so it
        // must not take the focus from the window they are working in.
        long const never = 0;
        XChangeProperty(display, window, x11.atoms.user_time, XA_CARDINAL, 32, PropModeReplace,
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
        XChangeProperty(display, window, x11.atoms.state, XA_ATOM, 32, PropModeAppend,
            reinterpret_cast<unsigned char const*>(&x11.atoms.state_above), 1);
    }
}

bool iconified(X11Display const& x11, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // WM_STATE: the state, then the icon window.
    if (XGetWindowProperty(x11.display, window, x11.atoms.wm_state, 0, 1, False, x11.atoms.wm_state, &type,
            &format, &count, &left, &data) != Success)
        return false;
    bool const iconic = data && format == 32 && count == 1 && *reinterpret_cast<long const*>(data) == IconicState;
    if (data)
        XFree(data);
    return iconic;
}

}
