#pragma once
// The one connection to the X server: opened with a clear word on standard
// error when there is none, and ending the process with one when it is lost
// (also when it is lost while the program writes to it). A request the
// server refuses is reported there, once for each kind of refusal, and the
// program goes on.

#include <X11/Xlib.h>

namespace ui::x11 {

// Connects to the display named by $DISPLAY; null, after saying why, when
// it cannot.
Display* connect_display();

// Whether the display named by $DISPLAY takes a connection, saying nothing.
bool display_answers();

}
