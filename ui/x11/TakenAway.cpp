/*
 * Answers an unmapping by mapping the same window, and a destruction through make_again, since a
 * destroyed window's id cannot be mapped.
 */
#include "ui/x11/TakenAway.h"

#include "ui/x11/ManagerHints.h"
#include "ui/x11/X11Display.h"

namespace ui::x11 {

void bring_back(X11Display const& x11, Window window, XEvent const& event, std::function<void()> const& make_again)
{
    switch (event.type) {
    case UnmapNotify:
        if (!iconified(x11, window))
            XMapWindow(x11.display, window);
        break;
    case DestroyNotify:
        make_again();
        break;
    default:
        break;
    }
}

}
