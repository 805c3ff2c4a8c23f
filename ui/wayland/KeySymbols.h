#pragma once
// What a keyboard's keys stand for, as far as the program asks: each key's
// first symbol (its unshifted meaning, "Return", "space", "a"), read from
// the keymap the compositor sends in XKB's text format. A keymap of a
// virtual keyboard may number its keys as it likes, so codes alone do not
// tell which key is which. Until a keymap is read, or when one cannot be,
// the keys are those of a standard keyboard's evdev codes.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace ui::wayland {

class KeySymbols {
public:
    KeySymbols();

    // Takes the keys of an XKB keymap in text; false, keeping the standard
    // keys, when it defines none.
    bool read(std::string_view keymap);
    // Back to a standard keyboard's keys.
    void reset();

    // The first symbol of the key with this evdev code; empty when the
    // keymap has none for it.
    std::string_view symbol(std::uint32_t code) const;

private:
    std::map<std::uint32_t, std::string> m_symbols;
};

}
