#pragma once
// Where a top-level window lies on the X screen. A move goes to the server
// at once; the place is kept current from the server's notifications, moves
// by others included, without asking the server (FLTK 1.3 asks it twice on
// every notification). A notification from before our latest move is stale
// and passed over.

#include "ui/Types.h"

#include <X11/Xlib.h>

namespace ui::fltk {

class WindowPlacement {
public:
    explicit WindowPlacement(Point initial) : m_place(initial) {}
    ~WindowPlacement();
    WindowPlacement(WindowPlacement const&) = delete;
    WindowPlacement& operator=(WindowPlacement const&) = delete;

    // X screen coordinates of the window's top-left corner.
    Point place() const { return m_place; }
    // Exactly there, at once; before the window exists, where it will appear.
    void move(Point);
    // Follows the window from now on, or none (hidden: no window on the server).
    void attach(Window);
    void detach();

private:
    static int on_event(void* event, void*);
    // True when the notification is wholly handled here (a pure move).
    bool take(XEvent const&);

    Point m_place;
    Window m_window { None };
    bool m_reparented { false }; // inside a window manager's frame
    unsigned long m_move_serial { 0 };
};

}
