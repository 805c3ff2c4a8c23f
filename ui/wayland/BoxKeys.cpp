/*
 * Looks a key symbol up in a fixed list, where the keypad's Enter needs its own entry.
 */
#include "ui/wayland/BoxKeys.h"

#include <algorithm>
#include <array>

namespace ui::wayland {

namespace {
constexpr std::array<xkb_keysym_t, 4> answering_keys { XKB_KEY_Return, XKB_KEY_KP_Enter, XKB_KEY_space, XKB_KEY_Escape };
}

bool answers_box(xkb_keysym_t symbol)
{
    return std::ranges::find(answering_keys, symbol) != answering_keys.end();
}

}
