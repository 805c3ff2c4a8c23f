#pragma once
// A window of the program's that another client took away comes back. The
// program never unmaps its windows, and forgets each before it destroys
// it, so an unmapping or a destruction that reaches a window's handler is
// another client's doing: the window is mapped again, unless the window
// manager has iconified it (the user's choice; a box goes with its owner),
// or made again by its owner where it was destroyed.

#include <X11/Xlib.h>

#include <functional>

namespace ui::x11 {

class X11Display;

// Brings the window back where the event (an UnmapNotify or DestroyNotify
// of it) took it away; leaves other events alone.
void bring_back(X11Display const&, Window, XEvent const&, std::function<void()> const& make_again);

}
