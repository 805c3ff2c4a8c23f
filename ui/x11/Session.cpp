/*
 * Holds what is read once from the connection, and the tables an event loop works from. An event
 * given to dispatch goes to one window's handler or to the root handlers; paint_all runs the
 * painters in the order they were added.
 */
#include "ui/x11/Session.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace ui::x11 {

namespace {

Atoms intern_atoms(Display* display)
{
    std::array names {
        "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "_NET_WM_ICON_NAME", "UTF8_STRING", "_NET_WM_ICON", "_NET_WM_STATE",
        "_NET_WM_STATE_ABOVE", "_NET_WM_USER_TIME", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG", "_MOTIF_WM_HINTS", "WM_STATE",
    };
    std::array<Atom, names.size()> atoms {};
    XInternAtoms(display, const_cast<char**>(names.data()), static_cast<int>(names.size()), False, atoms.data());
    // Filled by position, so a name added to the list needs its member at the same place in Atoms:
    // atoms[14], WM_STATE, is wm_state.
    return { atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6], atoms[7], atoms[8], atoms[9],
        atoms[10], atoms[11], atoms[12], atoms[13], atoms[14] };
}

}

// The member screen must stay declared before root, visual and depth, which are initialised from
// it.
Session::Session(Display* display_, paint::TextRenderer& text_)
    : display(display_)
    , screen(DefaultScreen(display_))
    , root(RootWindow(display_, screen))
    , visual(DefaultVisual(display_, screen))
    , depth(DefaultDepth(display_, screen))
    , atoms(intern_atoms(display_))
    , text(text_)
{
}

void Session::listen(Window window, Handler handler)
{
    // A second handler for the same window replaces the first.
    m_handlers[window] = std::move(handler);
}

void Session::forget(Window window)
{
    m_handlers.erase(window);
}

void Session::listen_to_root(Handler handler)
{
    m_root_handlers.push_back(std::move(handler));
}

void Session::dispatch(XEvent& event)
{
    if (event.xany.window == root || event.type >= LASTEvent) {
        for (auto const& handler : m_root_handlers)
            handler(event);
        return;
    }
    // A handler may forget its window (a box answered): it is copied first.
    if (auto const found = m_handlers.find(event.xany.window); found != m_handlers.end()) {
        // Without the copy, forget would destroy the function object, and what it captured, while
        // it still runs.
        auto const handler = found->second;
        handler(event);
    }
}

void Session::add_painter(void const* owner, std::function<void()> painter)
{
    m_painters.emplace_back(owner, std::move(painter));
}

void Session::remove_painter(void const* owner)
{
    // Takes out every painter the owner added; an unknown owner changes nothing.
    std::erase_if(m_painters, [owner](auto const& painter) { return painter.first == owner; });
}

void Session::paint_all()
{
    for (auto const& [owner, painter] : m_painters)
        painter();
}

}
