#include "ui/fltk/WindowPlacement.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <vector>

namespace ui::fltk {

namespace {

// The placements following a window; one handler serves them all.
std::vector<WindowPlacement*>& followed()
{
    static std::vector<WindowPlacement*> placements;
    return placements;
}

// Event serial numbers count up and wrap; `a` before `b`, read the X way.
bool serial_before(unsigned long a, unsigned long b)
{
    return static_cast<long>(a - b) < 0;
}

}

WindowPlacement::~WindowPlacement()
{
    detach();
}

void WindowPlacement::move(Point to)
{
    m_place = to;
    if (m_window == None)
        return;
    m_move_serial = NextRequest(fl_display);
    // Sent when the loop next waits: FLTK flushes the display before it sleeps.
    XMoveWindow(fl_display, m_window, to.x, to.y);
}

void WindowPlacement::attach(Window window)
{
    detach();
    m_window = window;
    m_reparented = false;
    auto& placements = followed();
    if (placements.empty())
        Fl::add_system_handler(&WindowPlacement::on_event, nullptr);
    placements.push_back(this);
}

void WindowPlacement::detach()
{
    if (m_window == None)
        return;
    m_window = None;
    auto& placements = followed();
    placements.erase(std::remove(placements.begin(), placements.end(), this), placements.end());
    if (placements.empty())
        Fl::remove_system_handler(&WindowPlacement::on_event);
}

int WindowPlacement::on_event(void* event, void*)
{
    auto const& xevent = *static_cast<XEvent const*>(event);
    for (auto* placement : followed()) {
        if (placement->take(xevent))
            return 1; // FLTK need not look at it
    }
    return 0;
}

bool WindowPlacement::take(XEvent const& event)
{
    auto const root = RootWindow(fl_display, fl_screen);
    if (event.type == ReparentNotify && event.xreparent.window == m_window) {
        m_reparented = event.xreparent.parent != root;
        return false;
    }
    if (event.type != ConfigureNotify || event.xconfigure.window != m_window)
        return false;
    auto const& configure = event.xconfigure;
    if (serial_before(configure.serial, m_move_serial))
        return true; // from before our latest move: that move decides
    if (configure.send_event || !m_reparented) {
        // Root coordinates: from the window manager, or with no frame around.
        m_place = { configure.x, configure.y };
    } else {
        // Relative to the frame: the place on the screen has to be asked.
        int x = 0;
        int y = 0;
        Window child = None;
        XTranslateCoordinates(fl_display, m_window, root, 0, 0, &x, &y, &child);
        m_place = { x, y };
    }
    // A change of size is FLTK's to handle as well.
    auto* window = fl_find(m_window);
    return window && configure.width == window->w() && configure.height == window->h();
}

}
