#pragma once
// The user's keyboard layout as the compositor hands it over: a keymap in
// XKB's text format, in a file, compiled by libxkbcommon, and the
// modifiers and layout in effect. It tells the symbol a key stands for now
// by the layout and its options (with caps:escape Caps Lock is an Escape),
// and by a virtual keyboard's own numbering of its keys. Until a keymap
// compiles, no key stands for anything.

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>

namespace ui::wayland {

class KeyboardLayout {
public:
    // Takes the keymap in the file's first `size` bytes, or in what there
    // is of them when the file is shorter; false, with no keys known, when
    // it cannot be read or does not compile. The file stays the caller's.
    bool load(int fd, std::uint32_t size);
    // No keymap: no key stands for anything.
    void clear();
    // The modifiers held, latched and locked, and the layout in use.
    void set_modifiers(std::uint32_t held, std::uint32_t latched, std::uint32_t locked, std::uint32_t layout);

    // The one symbol the key with this evdev code stands for now;
    // XKB_KEY_NoSymbol when it stands for none, or for several at once.
    xkb_keysym_t symbol(std::uint32_t code) const;

private:
    struct Free {
        void operator()(xkb_context*) const;
        void operator()(xkb_keymap*) const;
        void operator()(xkb_state*) const;
    };

    std::unique_ptr<xkb_context, Free> m_context;
    std::unique_ptr<xkb_keymap, Free> m_keymap;
    std::unique_ptr<xkb_state, Free> m_state;
};

}
