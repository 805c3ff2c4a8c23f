#include "ui/fltk/DisplayConnection.h"

#include "ui/Backend.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>

namespace ui::fltk {

namespace {

constexpr char const* program_name = "vigia-pausa";

// Xlib ends the process itself once this returns; say why first, and end
// at once: nothing left to tidy can talk to a display that is gone.
int display_lost(Display*)
{
    std::fprintf(stderr, "%s: lost the connection to the display\n", program_name);
    std::fflush(stderr);
    std::_Exit(ui::exit_code_no_display);
}

}

bool connect_display()
{
    auto* display = XOpenDisplay(nullptr);
    if (!display) {
        char const* name = std::getenv("DISPLAY");
        if (!name || !*name)
            std::fprintf(stderr, "%s: no display to show the window on (DISPLAY is not set)\n", program_name);
        else
            std::fprintf(stderr, "%s: cannot connect to the display \"%s\"\n", program_name, name);
        return false;
    }
    fl_open_display(display);
    XSetIOErrorHandler(display_lost);
    return true;
}

}
