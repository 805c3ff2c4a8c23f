#pragma once
// The X display the program's windows are on, and what they share there:
// the connection (Xlib's Display), the default screen with its root window,
// visual and depth, the names of the properties and messages they use
// (Atoms), the text renderer, the table that hands each event to the window
// it is for (EventRouting), and the painters run before the loop sleeps
// (Painters).

#include "ui/x11/Atoms.h"
#include "ui/x11/EventRouting.h"
#include "ui/x11/Painters.h"

#include <X11/Xlib.h>

namespace ui::paint {
class TextRenderer;
}

namespace ui::x11 {

class X11Display {
public:
    // Learns the atoms (one round trip).
    X11Display(Display*, paint::TextRenderer&);

    Display* const display;
    int const screen;
    Window const root;
    Visual* const visual;
    int const depth;
    Atoms const atoms;
    paint::TextRenderer& text;

    // The table that hands each event to its window, and the windows'
    // painting before the loop sleeps.
    EventRouting events;
    Painters painters;
};

}
