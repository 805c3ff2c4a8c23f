#pragma once
// A window's title as X clients read it: FLTK 1.3 writes the UTF-8 bytes
// into WM_NAME and WM_ICON_NAME labelled as Latin-1, so any non-ASCII letter
// reads wrong to a task bar or a tool that goes by those; this writes them
// again in the encoding they are labelled with.

#include <X11/Xlib.h>

#include <string>

namespace ui::fltk {

void set_window_title(Window, std::string const& title);

}
