#pragma once
// A message box with one OK button on the X display: caption (in the
// window manager's title bar), text and an optional error icon, painted by
// the painter, centred on the primary monitor at a size that does not
// change. It opens above every ordinary window, owned by the program's
// latest window, without taking the keyboard from the one the user types
// in, and waits for a click on OK (answered on release over it). Once the
// user has put the focus on it, or clicked into it, Enter, keypad Enter,
// Space and Escape answer it (not while a manager that ignores the request
// has given it the focus on its own), and so does the window manager's
// close request. Of several
// open boxes only the latest answers, and its OK shows the focus mark
// while any of them has the keyboard (keys typed into another go to it),
// or since OK was pressed, until the keyboard goes elsewhere.

#include "ui/Backend.h"
#include "ui/paint/BoxPicture.h"
#include "ui/x11/WindowImage.h"

#include <X11/Xlib.h>

#include <string>

namespace ui::accessibility {
class AccessibilityBus;
}

namespace ui::x11 {

class BoxStack;
class PrimaryMonitor;
class X11Display;
class TopLevelWindows;

class X11Box final : public NativeBox {
public:
    X11Box(BoxRequest const&, X11Display&, PrimaryMonitor const&, BoxStack&, TopLevelWindows&, accessibility::AccessibilityBus&);
    ~X11Box() override;
    X11Box(X11Box const&) = delete;
    X11Box& operator=(X11Box const&) = delete;

    bool answered() const override { return m_answered; }

private:
    // Makes the X window, unmapped, and listens to it.
    void create();
    // Makes it again where another client has destroyed it.
    void make_again();
    void on_event(XEvent const&);
    void keyboard_changed();
    void key_pressed(KeySym);
    void pointer_at(Point);
    void answer();
    void close();
    void paint();

    X11Display& m_x11;
    BoxStack& m_boxes;
    TopLevelWindows& m_windows;
    accessibility::AccessibilityBus& m_accessibility;
    int m_accessible_box { 0 }; // its number there
    paint::BoxPicture m_picture;
    WindowImage m_image;
    std::string m_caption;
    Point m_at;              // where it is put, on the X screen
    Window m_owner { None }; // the window it belongs to, if any
    Window m_window { None };
    bool m_pressing { false }; // a mouse button went down on OK and is still down
    bool m_on_button { false }; // the pointer is over OK
    bool m_dirty { true };
    bool m_answered { false };
    bool m_first_focus_unasked; // the next focus would be the manager's own doing
    bool m_has_focus { false }; // as the server tells
    bool m_reached { false }; // the user clicked into it or put the focus on it
};

}
