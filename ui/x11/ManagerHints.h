#pragma once
// What a top-level window asks of the window manager, in the freedesktop
// hints: to be kept above ordinary windows, not to be given the keyboard
// when it appears, or never to take the keyboard at all. No grabs: the user
// keeps typing where they were.
//
// The hints are read by the manager when the window is mapped: they are
// written before then.

#include <X11/Xlib.h>

namespace ui::x11 {

class X11Display;

struct ManagerHints {
    bool keep_above { false };
    bool focus_on_map { true };
    bool takes_keyboard { true };
};

// Only writes, never waits for the server; before the window is mapped.
void write_manager_hints(X11Display const&, Window, ManagerHints);

// Whether the window manager has iconified the window (its WM_STATE says
// so): one round trip.
bool iconified(X11Display const&, Window);

}
