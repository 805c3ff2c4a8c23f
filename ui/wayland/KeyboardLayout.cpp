#include "ui/wayland/KeyboardLayout.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>

namespace ui::wayland {

namespace {
// An XKB keycode is the evdev code plus this.
constexpr std::uint32_t xkb_code_offset = 8;
// A keymap is some tens of kilobytes; one far larger is not read.
constexpr std::uint32_t largest_keymap = 4 * 1024 * 1024;

// The length of the file's contents: 0 when it has none or is no file.
std::size_t file_length(int fd)
{
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0)
        return 0;
    return static_cast<std::size_t>(status.st_size);
}
}

void KeyboardLayout::Free::operator()(xkb_context* context) const
{
    xkb_context_unref(context);
}

void KeyboardLayout::Free::operator()(xkb_keymap* keymap) const
{
    xkb_keymap_unref(keymap);
}

void KeyboardLayout::Free::operator()(xkb_state* state) const
{
    xkb_state_unref(state);
}

void KeyboardLayout::clear()
{
    m_state.reset();
    m_keymap.reset();
}

bool KeyboardLayout::load(int fd, std::uint32_t size)
{
    clear();
    // Pages mapped past the file's end fault when read (SIGBUS): a
    // compositor that announces more than it wrote gives only what it wrote.
    std::size_t const length = std::min<std::size_t>(size, file_length(fd));
    if (length == 0 || size > largest_keymap)
        return false;
    // Mapped privately: the compositor may share it with every client.
    void* mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED)
        return false;
    if (!m_context)
        m_context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (m_context) {
        // The text ends at its terminating zero, or where the file does.
        auto const* text = static_cast<char const*>(mapped);
        m_keymap.reset(xkb_keymap_new_from_buffer(m_context.get(), text, strnlen(text, length),
            XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
    }
    munmap(mapped, length);
    if (m_keymap)
        m_state.reset(xkb_state_new(m_keymap.get()));
    if (!m_state)
        clear();
    return m_state != nullptr;
}

void KeyboardLayout::set_modifiers(std::uint32_t held, std::uint32_t latched, std::uint32_t locked, std::uint32_t layout)
{
    if (m_state)
        xkb_state_update_mask(m_state.get(), held, latched, locked, 0, 0, layout);
}

xkb_keysym_t KeyboardLayout::symbol(std::uint32_t code) const
{
    if (!m_state)
        return XKB_KEY_NoSymbol;
    return xkb_state_key_get_one_sym(m_state.get(), code + xkb_code_offset);
}

}
