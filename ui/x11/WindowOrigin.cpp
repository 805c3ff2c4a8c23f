/*
 * Writes two STRING properties on a window: the host name, skipped where gethostname() fails or
 * Latin-1 lacks a character of it, and the name of the current LC_CTYPE locale.
 */
#include "ui/x11/WindowOrigin.h"

#include "ui/x11/WindowTitle.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <array>
#include <clocale>
#include <cstring>
#include <unistd.h>

namespace ui::x11 {

namespace {

// Longer names are cut here (no host name comes near it).
constexpr std::size_t host_name_size = 256;

void set_string(Display* display, Window window, Atom property, std::string const& text)
{
    XChangeProperty(display, window, property, XA_STRING, 8, PropModeReplace, reinterpret_cast<unsigned char const*>(text.data()),
        static_cast<int>(text.size()));
}

}

void set_window_origin(Display* display, Window window)
{
    std::array<char, host_name_size> host {};
    // One byte is held back, so the zeroed array still ends the name where it was cut without a
    // null.
    if (gethostname(host.data(), host.size() - 1) == 0) {
        if (auto const name = latin1_string(host.data()))
            set_string(display, window, XA_WM_CLIENT_MACHINE, *name);
    }
    if (char const* locale = std::setlocale(LC_CTYPE, nullptr))
        set_string(display, window, XInternAtom(display, "WM_LOCALE_NAME", False), locale);
}

}
