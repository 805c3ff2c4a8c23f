#include "ui/x11/UnaskedFocus.h"

#include "ui/x11/Session.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <span>

namespace ui::x11 {

namespace {

// A property of the root window of the given type, as 32-bit items (none
// when missing); the caller frees what it returns with XFree.
template<typename Item>
std::span<Item> root_property(Session const& session, char const* name, Atom type)
{
    Atom const property = XInternAtom(session.display, name, True);
    if (property == None)
        return {};
    Atom actual_type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    constexpr long most_items = 4096;
    if (XGetWindowProperty(session.display, session.root, property, 0, most_items, False, type, &actual_type, &format,
            &items, &left, &data)
            != Success
        || !data)
        return {};
    if (actual_type != type || format != 32) {
        XFree(data);
        return {};
    }
    return { reinterpret_cast<Item*>(data), items };
}

}

bool manager_may_focus_unasked(Session const& session)
{
    auto const check = root_property<Window>(session, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    bool const manager_runs = !check.empty() && check.front() != None;
    if (!check.empty())
        XFree(check.data());
    if (!manager_runs)
        return false;
    auto const supported = root_property<Atom>(session, "_NET_SUPPORTED", XA_ATOM);
    bool const reads_user_time = std::ranges::find(supported, session.atoms.user_time) != supported.end();
    if (!supported.empty())
        XFree(supported.data());
    return !reads_user_time;
}

}
