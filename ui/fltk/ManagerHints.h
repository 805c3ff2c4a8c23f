#pragma once
// What a top-level window asks of the window manager, in the freedesktop
// hints: to be kept above ordinary windows, not to be given the keyboard
// when it appears, or never to take the keyboard at all. No grabs: the user
// keeps typing where they were.
//
// The hints are read by the manager when the window is mapped: written
// before then, they are sure to be seen. Written to a window FLTK has just
// mapped, with no round trip in between, they leave in the same batch of
// requests as the map, and a request covers a manager that has read them.

#include <X11/Xlib.h>

namespace ui::fltk {

struct ManagerHints {
    bool keep_above { false };
    bool focus_on_map { true };
    bool takes_keyboard { true };
};

class ManagerHintWriter {
public:
    // Learns the hints' names from the server (a round trip): before show().
    ManagerHintWriter();
    // Only writes, never waits for the server.
    void write(Window, ManagerHints, bool mapped) const;

private:
    Atom m_state;
    Atom m_state_above;
    Atom m_user_time;
};

}
