/*
 * Writes the title first as raw UTF-8 and then as Xlib converts it, so the UTF-8 properties are
 * set even when the conversion fails.
 */
#include "ui/x11/WindowTitle.h"

#include "ui/x11/Session.h"

#include <X11/Xutil.h>

namespace ui::x11 {

void set_window_title(Session const& session, Window window, std::string const& title)
{
    auto* display = session.display;
    auto const* utf8 = reinterpret_cast<unsigned char const*>(title.data());
    // Counted in bytes, as format 8 asks: an "é" adds 2.
    auto const length = static_cast<int>(title.size());
    XChangeProperty(display, window, session.atoms.name, session.atoms.utf8_string, 8, PropModeReplace, utf8, length);
    XChangeProperty(display, window, session.atoms.icon_name, session.atoms.utf8_string, 8, PropModeReplace, utf8, length);
    auto* text = const_cast<char*>(title.c_str());
    XTextProperty property {};
    if (Xutf8TextListToTextProperty(display, &text, 1, XStdICCTextStyle, &property) != Success)
        return;
    XSetWMName(display, window, &property);
    XSetWMIconName(display, window, &property);
    // Xlib allocated the value, and both setters are done with it.
    XFree(property.value);
}

}
