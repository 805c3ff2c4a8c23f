#pragma once
// The table that hands each event from the X server to the window it is
// for: events for a window go to its handler; events for the root window
// (and the extensions' events) to every root handler.

#include <X11/Xlib.h>

#include <functional>
#include <map>
#include <vector>

namespace ui::x11 {

class EventRouting {
public:
    using Handler = std::function<void(XEvent const&)>;

    explicit EventRouting(Window root) : m_root(root) { }

    void listen(Window, Handler);
    void forget(Window);
    void listen_to_root(Handler);
    void dispatch(XEvent&);

private:
    Window m_root;
    std::map<Window, Handler> m_handlers;
    std::vector<Handler> m_root_handlers;
};

}
