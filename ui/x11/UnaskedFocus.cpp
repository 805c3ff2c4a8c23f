#include "ui/x11/UnaskedFocus.h"

#include "ui/x11/X11Display.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

namespace ui::x11 {

namespace {

// A window's property of the given type, as 32-bit items (none when
// missing, or the window is gone).
template<typename Item>
std::vector<Item> property(X11Display const& x11, Window window, char const* name, Atom type)
{
    Atom const atom = XInternAtom(x11.display, name, True);
    if (atom == None)
        return {};
    Atom actual_type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    constexpr long most_items = 4096;
    if (XGetWindowProperty(x11.display, window, atom, 0, most_items, False, type, &actual_type, &format,
            &items, &left, &data)
            != Success
        || !data)
        return {};
    std::vector<Item> found;
    if (actual_type == type && format == 32) {
        auto const* first = reinterpret_cast<Item const*>(data);
        found.assign(first, first + items);
    }
    XFree(data);
    return found;
}

// The window a running manager names on the root window, and on itself
// (one that has ended leaves its name on the root window only).
Window manager_check(X11Display const& x11)
{
    constexpr char const* check_name = "_NET_SUPPORTING_WM_CHECK";
    auto const on_root = property<Window>(x11, x11.root, check_name, XA_WINDOW);
    Window const named = on_root.empty() ? None : on_root.front();
    if (named == None)
        return None;
    auto const on_itself = property<Window>(x11, named, check_name, XA_WINDOW);
    return !on_itself.empty() && on_itself.front() == named ? named : None;
}

}

bool manager_may_focus_unasked(X11Display const& x11)
{
    if (manager_check(x11) == None)
        return false;
    auto const supported = property<Atom>(x11, x11.root, "_NET_SUPPORTED", XA_ATOM);
    return std::ranges::find(supported, x11.atoms.user_time) == supported.end();
}

}
