#pragma once
// What the X11 desktop's windows share: the connection, the screen's visual,
// the names of the properties and messages they use (learnt in one round
// trip), the text renderer, the table that hands each event to the window
// it is for, and the painters run before the loop sleeps.

#include <X11/Xlib.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace ui::paint {
class TextRenderer;
}

namespace ui::x11 {

struct Atoms {
    Atom protocols;
    Atom delete_window;
    Atom name;        // _NET_WM_NAME
    Atom icon_name;   // _NET_WM_ICON_NAME
    Atom utf8_string;
    Atom icon;        // _NET_WM_ICON
    Atom state;       // _NET_WM_STATE
    Atom state_above;
    Atom user_time;
    Atom pid;
    Atom window_type;
    Atom window_type_normal;
    Atom window_type_dialog;
    Atom motif_hints; // _MOTIF_WM_HINTS: whether the manager draws a frame
    Atom wm_state;    // WM_STATE: the manager's word on a window, iconified among them
};

class Session {
public:
    // Learns the atoms (one round trip).
    Session(Display*, paint::TextRenderer&);

    Display* const display;
    int const screen;
    Window const root;
    Visual* const visual;
    int const depth;
    Atoms const atoms;
    paint::TextRenderer& text;

    using Handler = std::function<void(XEvent const&)>;
    // Events for a window go to its handler; events for the root window
    // (and the extensions' events) to every root handler.
    void listen(Window, Handler);
    void forget(Window);
    void listen_to_root(Handler);
    void dispatch(XEvent&);

    // Each window's painting of what it has to paint, done before the
    // loop sleeps.
    void add_painter(void const* owner, std::function<void()>);
    void remove_painter(void const* owner);
    void paint_all();


private:
    std::map<Window, Handler> m_handlers;
    std::vector<Handler> m_root_handlers;
    std::vector<std::pair<void const*, std::function<void()>>> m_painters;
};

}
