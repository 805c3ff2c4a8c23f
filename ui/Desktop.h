#pragma once
// The desktop the program runs on: each desktop backend supplies this one
// factory, and the build picks the backend of the platform.

#include "ui/Backend.h"

#include <memory>

namespace ui {

// Connects to the user's desktop; null, after saying why, when there is none.
std::unique_ptr<Backend> open_desktop();

}
