#pragma once
// Where a window comes from, as X clients read it: WM_CLIENT_MACHINE, the
// machine's name, and WM_LOCALE_NAME, the locale its texts are in.

#include <X11/Xlib.h>

namespace ui::x11 {

void set_window_origin(Display*, Window);

}
