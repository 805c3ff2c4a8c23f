#include "ui/x11/DisplayConnection.h"

#include "ui/Backend.h"
#include "ui/posix/ProgramName.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <tuple>

namespace ui::x11 {

namespace {

using posix::program_name;

// Xlib ends the process itself once this returns; say why first, and end
// at once: nothing left to tidy can talk to a display that is gone.
int display_lost(Display*)
{
    std::fprintf(stderr, "%s: lost the connection to the display\n", program_name);
    std::fflush(stderr);
    std::_Exit(ui::exit_code_no_display);
}

// Whether a refusal is the first of its kind (the same error for the same
// request): a request made again every tick must not say so every tick.
// The program makes few kinds of request, so the kinds kept stay few.
bool first_of_its_kind(XErrorEvent const& error)
{
    static std::set<std::tuple<unsigned char, unsigned char, unsigned char>> said;
    return said.emplace(error.error_code, error.request_code, error.minor_code).second;
}

// Xlib's own handler ends the process on any refused request. A refusal is
// no reason to end: a window manager that has ended, for one, leaves the id
// of a window that is gone on the root window. Say so, once for each kind,
// and go on.
int request_refused(Display* display, XErrorEvent* error)
{
    if (!first_of_its_kind(*error))
        return 0;
    constexpr int error_text_size = 128;
    char text[error_text_size] {};
    XGetErrorText(display, error->error_code, text, error_text_size);
    std::fprintf(stderr, "%s: the display refused a request (%s; request %d)\n", program_name, text, error->request_code);
    return 0;
}

}

Display* connect_display()
{
    auto* display = XOpenDisplay(nullptr);
    if (!display) {
        char const* name = std::getenv("DISPLAY");
        if (!name || !*name)
            std::fprintf(stderr, "%s: no display to show the window on (DISPLAY is not set)\n", program_name);
        else
            std::fprintf(stderr, "%s: cannot connect to the display \"%s\"\n", program_name, name);
        return nullptr;
    }
    // A server that closes the connection while a request is on its way
    // would end the process by SIGPIPE; ignored, the write fails instead
    // and Xlib calls display_lost. The program writes to no other pipe.
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(display_lost);
    XSetErrorHandler(request_refused);
    return display;
}

bool display_answers()
{
    auto* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

}
