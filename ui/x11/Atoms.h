#pragma once
// The names of the properties and messages the program's windows use, as
// atoms of the X server: learnt in one round trip.

#include <X11/Xlib.h>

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

Atoms intern_atoms(Display*);

}
