#pragma once
// A message box's window on the X display. It is made here rather than by
// FLTK, which maps a window the moment it creates it: what the box asks of
// the window manager (kept above every ordinary window, and not given the
// keyboard when it appears) has to be there before the window is mapped,
// since that is when managers read it.

#include <FL/Fl_Double_Window.H>
#include <X11/Xlib.h>

namespace ui::fltk {

class BoxWindow final : public Fl_Double_Window {
public:
    BoxWindow(int x, int y, int width, int height) : Fl_Double_Window(x, y, width, height) {}

    // Makes the X window with its hints, owned by the program's latest
    // window (modal to it) or by none; FLTK takes it over, unmapped.
    void create(bool owned);
    // Puts it on the screen.
    void map();
};

}
