#pragma once
// Where a top-level window lies on the X screen. A move goes to the server
// at once; the place is kept current from the server's notifications, moves
// by others included, without asking the server where the notification
// says it. A notification from before our latest move is stale and passed
// over.

#include "ui/Types.h"

#include <X11/Xlib.h>

namespace ui::x11 {

class WindowPlacement {
public:
    WindowPlacement(Display* display, Window root, Point initial) : m_display(display), m_root(root), m_place(initial) {}

    // X screen coordinates of the window's top-left corner.
    Point place() const { return m_place; }
    // Exactly there, at once; before the window exists, where it will appear.
    void move(Point);
    // Follows the window from now on, or none (hidden: no window on the server).
    void attach(Window);
    void detach() { m_window = None; }
    // Learns from the window's reparenting and configure notifications.
    void take(XEvent const&);

private:
    Display* m_display;
    Window m_root;
    Point m_place;
    Window m_window { None };
    bool m_reparented { false }; // inside a window manager's frame
    unsigned long m_move_serial { 0 };
};

}
