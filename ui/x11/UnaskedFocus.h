#pragma once
// Whether the window manager may give a new window the keyboard though it
// asked not to be (a user time of 0): a manager runs and does not say it
// reads the user time. Such a manager's first focus on a box is its own
// doing, not the user's. Reads the root window's properties (round trips).

namespace ui::x11 {

class X11Display;

bool manager_may_focus_unasked(X11Display const&);

}
