#pragma once
// The desktop the program runs on: one factory a platform. On Windows it
// opens the Win32 backend; on Linux it chooses, at start, the native
// Wayland backend or the X11 one (ui/choice/).

#include "ui/Backend.h"

#include <memory>

namespace ui {

// Connects to the user's desktop; null, after saying why, when there is none.
std::unique_ptr<Backend> open_desktop();

}
