/*
 * Writes a window's title four times: twice as UTF-8 under atoms the display holds, then twice in
 * an older encoding. That encoding is STRING where latin1_string() can turn the whole title into
 * it, and otherwise the one Xlib's converter picks. The conversion to Latin-1 is all or nothing: a
 * single character without a place there gives no text at all.
 */
#include "ui/x11/WindowTitle.h"

#include "ui/x11/X11Display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace ui::x11 {

namespace {

// UTF-8's two-byte sequences for U+0080 to U+00FF lead with these bytes.
constexpr unsigned char latin1_lead_low = 0xc2;
constexpr unsigned char latin1_lead_high = 0xc3;

// The characters STRING has: tab, newline, and the printable ones.
bool in_string_encoding(unsigned char c)
{
    return c == '\t' || c == '\n' || (c >= 0x20 && c < 0x7f) || c >= 0xa0;
}

void set_text_property(Display* display, Window window, Atom property, Atom type, std::string const& text)
{
    XChangeProperty(display, window, property, type, 8, PropModeReplace, reinterpret_cast<unsigned char const*>(text.data()),
        static_cast<int>(text.size()));
}

}

std::optional<std::string> latin1_string(std::string_view utf8)
{
    std::string text;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        auto c = static_cast<unsigned char>(utf8[at]);
        if (c == latin1_lead_low || c == latin1_lead_high) {
            // A lead byte at the very end has no second byte to read.
            if (at + 1 == utf8.size())
                return std::nullopt;
            auto const next = static_cast<unsigned char>(utf8[++at]);
            if ((next & 0xc0) != 0x80)
                return std::nullopt;
            // The lead's low two bits become the top two: 0xc3 0xa9 gives 3 << 6 | 0x29, which is
            // 0xe9.
            c = static_cast<unsigned char>((c & 0x03) << 6 | (next & 0x3f));
        } else if (c >= 0x80) {
            return std::nullopt;
        }
        // Lead 0xc2 also reaches the control characters U+0080 to U+009F, which are turned away
        // here along with ASCII's own.
        if (!in_string_encoding(c))
            return std::nullopt;
        text += static_cast<char>(c);
    }
    return text;
}

void set_window_title(X11Display const& x11, Window window, std::string const& title)
{
    auto* display = x11.display;
    set_text_property(display, window, x11.atoms.name, x11.atoms.utf8_string, title);
    set_text_property(display, window, x11.atoms.icon_name, x11.atoms.utf8_string, title);
    // A Latin-1 title is written as it is, without Xlib's locale database,
    // which stays loaded once used.
    if (auto const latin1 = latin1_string(title)) {
        set_text_property(display, window, XA_WM_NAME, XA_STRING, *latin1);
        set_text_property(display, window, XA_WM_ICON_NAME, XA_STRING, *latin1);
        return;
    }
    // Xlib's list parameter is not const, though the converter only reads the title.
    auto* text = const_cast<char*>(title.c_str());
    XTextProperty property {};
    if (Xutf8TextListToTextProperty(display, &text, 1, XStdICCTextStyle, &property) != Success)
        return;
    XSetWMName(display, window, &property);
    XSetWMIconName(display, window, &property);
    XFree(property.value);
}

}
