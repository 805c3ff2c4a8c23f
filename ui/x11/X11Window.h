#pragma once
// A borderless top-level window on the X display, painted by its owner
// through the painter. The strip: an ordinary window (not kept above) that
// never takes the keyboard, the program's task-bar entry with its icon, and
// exactly where it is asked to be.

#include "ui/Backend.h"
#include "ui/x11/WindowImage.h"
#include "ui/x11/WindowPlacement.h"

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace ui::x11 {

class PrimaryMonitor;
class X11Display;
class TopLevelWindows;

class X11Window final : public NativeWindow {
public:
    X11Window(WindowRequest const&, X11Display&, PrimaryMonitor const&, TopLevelWindows&);
    ~X11Window() override;
    X11Window(X11Window const&) = delete;
    X11Window& operator=(X11Window const&) = delete;

    // Coordinates count from the primary monitor's top-left corner.
    Point position() const override;
    void move(Point) override;
    void resize(Extent) override;
    void show() override;
    void hide() override;
    void set_enabled(bool) override;
    void invalidate(Rect) override;

private:
    // Makes the X window with everything the window manager reads, unmapped.
    void create();
    // Lets go of the X window, which is gone or about to go.
    void drop();
    void write_size_hints();
    void on_event(XEvent const&);
    void paint();

    X11Display& m_x11;
    TopLevelWindows& m_windows;
    PrimaryMonitor const& m_monitor;
    Color m_background;
    std::string m_title;
    std::string m_class_name;
    std::vector<unsigned long> m_icon; // _NET_WM_ICON's words; empty without an icon
    Extent m_size;
    WindowPlacement m_placement; // where it is, on the X screen
    WindowImage m_image;
    Window m_window { None };
    Rect m_damage {}; // what is to be painted
    bool m_enabled { true };
};

}
