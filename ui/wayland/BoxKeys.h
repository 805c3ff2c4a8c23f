#pragma once
// The keys that answer a box once it has the keyboard, by the symbols they
// stand for in the user's layout: Enter (of the main keys or the keypad),
// Space and Escape.

#include <xkbcommon/xkbcommon.h>

namespace ui::wayland {

bool answers_box(xkb_keysym_t);

}
