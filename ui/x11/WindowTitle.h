#pragma once
// A window's title as X clients read it: _NET_WM_NAME and _NET_WM_ICON_NAME
// in UTF-8, and WM_NAME and WM_ICON_NAME in the encoding they are labelled
// with (Latin-1 where the title fits it, else compound text) for a task bar
// or a tool that goes by those.

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <string_view>

namespace ui::x11 {

class X11Display;

void set_window_title(X11Display const&, Window, std::string const& title);

// UTF-8 text as X's STRING encoding has it (Latin-1's printable characters,
// tab and newline), where every character has a place there.
std::optional<std::string> latin1_string(std::string_view utf8);

}
