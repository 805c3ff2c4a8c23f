/*
 * Converts a UTF-8 title once and writes the same property as both the window's name and its icon
 * name.
 */
#include "ui/fltk/WindowTitle.h"

#include <FL/x.H>
#include <X11/Xutil.h>

namespace ui::fltk {

void set_window_title(Window window, std::string const& title)
{
    auto* text = const_cast<char*>(title.c_str());
    XTextProperty property {};
    // Latin-1 STRING where the title fits it, else COMPOUND_TEXT.
    if (Xutf8TextListToTextProperty(fl_display, &text, 1, XStdICCTextStyle, &property) != Success)
        return;
    XSetWMName(fl_display, window, &property);
    XSetWMIconName(fl_display, window, &property);
    // Xlib allocated the value, so it is freed here.
    XFree(property.value);
}

}
