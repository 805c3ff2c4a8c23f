#pragma once
// The one connection to the X server: opened with a clear word on standard
// error when there is none, and ending the process with one when it is lost.
// A request the server refuses is reported there and the program goes on.

namespace ui::fltk {

// Connects to the display named by $DISPLAY and hands it to FLTK; false,
// after saying why, when it cannot.
bool connect_display();

// Whether the display named by $DISPLAY takes a connection, saying nothing.
bool display_answers();

}
