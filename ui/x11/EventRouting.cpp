/*
 * Looks up a window's one handler, or runs the root handlers in the order they were added.
 */
#include "ui/x11/EventRouting.h"

namespace ui::x11 {

void EventRouting::listen(Window window, Handler handler)
{
    m_handlers[window] = std::move(handler);
}

void EventRouting::forget(Window window)
{
    m_handlers.erase(window);
}

void EventRouting::listen_to_root(Handler handler)
{
    m_root_handlers.push_back(std::move(handler));
}

void EventRouting::dispatch(XEvent& event)
{
    // Extension events are numbered from LASTEvent up and need not hold a window where xany reads
    // one, so their type alone decides.
    if (event.xany.window == m_root || event.type >= LASTEvent) {
        for (auto const& handler : m_root_handlers)
            handler(event);
        return;
    }
    // A handler may forget its window (a box answered): it is copied first.
    if (auto const found = m_handlers.find(event.xany.window); found != m_handlers.end()) {
        auto const handler = found->second;
        handler(event);
    }
}

}
