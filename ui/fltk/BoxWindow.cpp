// FLTK hands over a window made outside it through its internal interface
// (as its own OpenGL windows do); FLTK 1.3's is settled.
#define FL_INTERNALS
#include "ui/fltk/BoxWindow.h"

#include "ui/fltk/ManagerHints.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace ui::fltk {

namespace {

// Everything FLTK's event handling listens for on a top-level window.
constexpr long box_event_mask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask
    | KeymapStateMask | FocusChangeMask | ButtonPressMask | ButtonReleaseMask | EnterWindowMask
    | LeaveWindowMask | PointerMotionMask | PropertyChangeMask;

}

void BoxWindow::create(bool owned)
{
    fl_open_display();
    auto* display = fl_display;
    auto const root = RootWindow(display, fl_screen);
    ManagerHintWriter const hints; // names learnt before anything is written

    // FLTK makes a box transient for the window shown last: the strip, or
    // the box before this one.
    Window const owner = owned && Fl::first_window() ? fl_xid(Fl::first_window()) : None;

    XSetWindowAttributes attributes {};
    attributes.colormap = fl_colormap;
    attributes.border_pixel = 0;
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = box_event_mask;
    auto const window = XCreateWindow(display, root, x(), y(), static_cast<unsigned>(w()), static_cast<unsigned>(h()), 0,
        fl_visual->depth, InputOutput, fl_visual->visual, CWColormap | CWBorderPixel | CWBitGravity | CWEventMask, &attributes);

    Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &delete_window, 1);
    if (char const* kind = xclass()) {
        XClassHint class_hint { const_cast<char*>(kind), const_cast<char*>(kind) };
        XSetClassHint(display, window, &class_hint);
    }
    // Where it was put, at a size that does not change.
    XSizeHints size {};
    size.flags = USPosition | PPosition | PMinSize | PMaxSize;
    size.x = x();
    size.y = y();
    size.min_width = size.max_width = w();
    size.min_height = size.max_height = h();
    XSetWMNormalHints(display, window, &size);
    // Owned, but not marked modal for the manager: some give a modal
    // window the keyboard whatever it asks. The program keeps its windows
    // from input itself while a box is open.
    if (owner != None)
        XSetTransientForHint(display, window, owner);
    hints.write(window, { .keep_above = true, .focus_on_map = false, .takes_keyboard = true }, false);

    Fl_X::set_xid(this, window);
    label(label()); // FLTK writes the names of a window it holds
}

void BoxWindow::map()
{
    set_visible();
    handle(FL_SHOW);
    redraw();
    XMapWindow(fl_display, fl_xid(this));
    XFlush(fl_display);
}

}
