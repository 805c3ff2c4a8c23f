#pragma once
// The primary monitor (the RandR primary output, else the whole X screen):
// its size, its pixels per inch and where its top-left corner lies on the X
// screen. Kept current from the display's change notifications, so reading
// it costs no round trip to the server.

#include "ui/Types.h"

#include <X11/Xlib.h>

#include <optional>

namespace ui::x11 {

class X11Display;

class PrimaryMonitor {
public:
    // Listens to the root window's changes from now on. The desktop's text
    // resolution (Xft.dpi, as font_resources reads it), where it sets one,
    // is the screen's pixels per inch; else the primary monitor's claimed
    // size gives them.
    PrimaryMonitor(X11Display&, std::optional<double> desktop_resolution);
    PrimaryMonitor(PrimaryMonitor const&) = delete;
    PrimaryMonitor& operator=(PrimaryMonitor const&) = delete;

    ScreenInfo info() const { return m_info; }
    // The primary monitor's top-left corner in X screen coordinates; the
    // class library's coordinates count from there.
    Point origin() const { return m_origin; }

private:
    void on_event(XEvent const&);
    void refresh();

    X11Display& m_x11;
    bool m_randr { false };
    int m_randr_event_base { 0 };
    ScreenInfo m_info {};
    Point m_origin {};
    int m_desktop_resolution; // 0 where the desktop sets none
    int m_pixels_per_inch { 0 }; // settled once: the layout is scaled at start-up only
};

}
