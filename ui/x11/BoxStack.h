#pragma once
// The rules of the message boxes open on the X display: the latest opened
// is the one that answers, whichever of them the user types into or the
// window manager asks to close, and its OK shows the focus mark while any
// of them has the keyboard (as the server tells, or since OK was pressed,
// until the keyboard goes elsewhere).

#include <X11/Xlib.h>

#include <vector>

namespace ui::x11 {

class X11Box;

class BoxStack {
public:
    void opened(X11Box&);
    // Takes the box out; the keyboard it had goes with it.
    void closed(X11Box&, Window);
    // The box that answers; null when none is open.
    X11Box* latest() const { return m_open.empty() ? nullptr : m_open.back(); }
    bool is_latest(X11Box const& box) const { return latest() == &box; }

    // The keyboard came to a box's window, or left it.
    void keyboard_in(Window);
    void keyboard_out(Window);
    bool has_keyboard(Window window) const { return window != None && m_keyboard == window; }
    // Whether the box's OK shows the focus mark.
    bool shows_focus_mark(X11Box const& box) const { return m_keyboard != None && is_latest(box); }

private:
    std::vector<X11Box*> m_open; // the latest last
    Window m_keyboard { None };  // the box window that has the keyboard
};

}
