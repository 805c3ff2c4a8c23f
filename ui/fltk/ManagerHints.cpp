#include "ui/fltk/ManagerHints.h"

#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace ui::fltk {

ManagerHintWriter::ManagerHintWriter()
    : m_state(XInternAtom(fl_display, "_NET_WM_STATE", False))
    , m_state_above(XInternAtom(fl_display, "_NET_WM_STATE_ABOVE", False))
    , m_user_time(XInternAtom(fl_display, "_NET_WM_USER_TIME", False))
{
}

void ManagerHintWriter::write(Window window, ManagerHints hints, bool mapped) const
{
    auto* display = fl_display;
    if (!hints.focus_on_map) {
        // A user time of 0: the user has not touched the window yet, so it
        // must not take the focus from the window they are working in.
        long const never = 0;
        XChangeProperty(display, window, m_user_time, XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<unsigned char const*>(&never), 1);
    }
    if (!hints.takes_keyboard) {
        // FLTK's hints say only that the window takes input (its icon
        // goes by another property): these replace them whole.
        XWMHints no_input {};
        no_input.flags = InputHint | StateHint;
        no_input.input = False;
        no_input.initial_state = NormalState;
        XSetWMHints(display, window, &no_input);
    }
    if (hints.keep_above) {
        // In the state the manager reads on mapping, and as a request to a
        // manager that may have taken the window already.
        XChangeProperty(display, window, m_state, XA_ATOM, 32, PropModeAppend,
            reinterpret_cast<unsigned char const*>(&m_state_above), 1);
    }
    if (hints.keep_above && mapped) {
        constexpr long net_wm_state_add = 1;
        constexpr long source_is_application = 1;
        XEvent request {};
        request.xclient.type = ClientMessage;
        request.xclient.window = window;
        request.xclient.message_type = m_state;
        request.xclient.format = 32;
        request.xclient.data.l[0] = net_wm_state_add;
        request.xclient.data.l[1] = static_cast<long>(m_state_above);
        request.xclient.data.l[3] = source_is_application;
        XSendEvent(display, RootWindow(display, fl_screen), False,
            SubstructureRedirectMask | SubstructureNotifyMask, &request);
    }
}

}
