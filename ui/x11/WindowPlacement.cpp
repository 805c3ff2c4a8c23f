#include "ui/x11/WindowPlacement.h"

namespace ui::x11 {

namespace {

// Event serial numbers count up and wrap; `a` before `b`, read the X way.
bool serial_before(unsigned long a, unsigned long b)
{
    return static_cast<long>(a - b) < 0;
}

}

void WindowPlacement::move(Point to)
{
    m_place = to;
    if (m_window == None)
        return;
    m_move_serial = NextRequest(m_display);
    // Sent when the loop next waits: it flushes the display before it sleeps.
    XMoveWindow(m_display, m_window, to.x, to.y);
}

void WindowPlacement::attach(Window window)
{
    m_window = window;
    m_reparented = false;
}

void WindowPlacement::take(XEvent const& event)
{
    if (m_window == None)
        return;
    if (event.type == ReparentNotify && event.xreparent.window == m_window) {
        m_reparented = event.xreparent.parent != m_root;
        return;
    }
    if (event.type != ConfigureNotify || event.xconfigure.window != m_window)
        return;
    auto const& configure = event.xconfigure;
    if (serial_before(configure.serial, m_move_serial))
        return; // from before our latest move: that move decides
    if (configure.send_event || !m_reparented) {
        // Root coordinates: from the window manager, or with no frame around.
        m_place = { configure.x, configure.y };
        return;
    }
    // Relative to the frame: the place on the screen has to be asked.
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(m_display, m_window, m_root, 0, 0, &x, &y, &child);
    m_place = { x, y };
}

}
