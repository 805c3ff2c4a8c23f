/*
 * Asks the server for all the atoms in one XInternAtoms call and returns them as a struct.
 */
#include "ui/x11/Atoms.h"

#include <array>

namespace ui::x11 {

Atoms intern_atoms(Display* display)
{
    std::array names {
        "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "_NET_WM_ICON_NAME", "UTF8_STRING", "_NET_WM_ICON", "_NET_WM_STATE",
        "_NET_WM_STATE_ABOVE", "_NET_WM_USER_TIME", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG", "_MOTIF_WM_HINTS", "WM_STATE",
    };
    std::array<Atom, names.size()> atoms {};
    XInternAtoms(display, const_cast<char**>(names.data()), static_cast<int>(names.size()), False, atoms.data());
    // Filled by position: the names above must stand in the order of the Atoms members, so
    // atoms[6], _NET_WM_STATE, lands in state.
    return { atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6], atoms[7], atoms[8], atoms[9],
        atoms[10], atoms[11], atoms[12], atoms[13], atoms[14] };
}

}
