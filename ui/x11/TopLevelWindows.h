#pragma once
// The program's top-level windows as the window manager knows them: those
// on the screen, the one shown last last (a box is owned by that one, in
// WM_TRANSIENT_FOR), and the kind they all are (WM_CLASS): the one the
// latest window to name a kind named, else the program's name.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace ui::x11 {

class TopLevelWindows {
public:
    void shown(Window);
    void hidden(Window);
    // Another client destroyed a window; the one made again takes its place.
    void replaced(Window gone, Window made);
    // The window shown last; None when none is.
    Window last() const { return m_shown.empty() ? None : m_shown.back(); }

    // The kind from now on, unless the name is empty.
    void name_kind(std::string const& name);
    // The kind as WM_CLASS holds it (instance and class alike); valid until
    // the kind is named again.
    XClassHint class_hint() { return { m_kind.data(), m_kind.data() }; }

private:
    std::vector<Window> m_shown;
    std::string m_kind { "Vigia-pausa" };
};

}
