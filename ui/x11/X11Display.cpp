/*
 * Fills the shared display state in declaration order: screen has to come before root, visual and
 * depth, and root before events, which are built from them.
 */
#include "ui/x11/X11Display.h"

namespace ui::x11 {

X11Display::X11Display(Display* display_, paint::TextRenderer& text_)
    : display(display_)
    , screen(DefaultScreen(display_))
    , root(RootWindow(display_, screen))
    , visual(DefaultVisual(display_, screen))
    , depth(DefaultDepth(display_, screen))
    , atoms(intern_atoms(display_))
    , text(text_)
    , events(root)
{
}

}
