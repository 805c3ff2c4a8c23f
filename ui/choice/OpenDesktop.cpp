#include "ui/Desktop.h"

#include "runtime/Exceptions.h"
#include "ui/choice/DesktopChoice.h"
#include "ui/posix/ProgramName.h"
#include "ui/wayland/WaylandBackend.h"
#include "ui/wayland/WaylandConnection.h"
#include "ui/x11/DisplayConnection.h"
#include "ui/x11/X11Backend.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ui {

namespace {

// When there is no X display either, says why the Wayland session could
// not be used, after the X11 backend has said why it found no display.
void explain_wayland(std::optional<choice::WaylandOffer> const& offer)
{
    char const* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name)
        return;
    if (!offer) {
        std::fprintf(stderr, "%s: cannot connect to the Wayland compositor \"%s\"\n", posix::program_name, name);
        return;
    }
    std::string missing;
    for (auto interface : choice::missing_for_native(*offer))
        missing.append(missing.empty() ? "" : ", ").append(interface);
    std::fprintf(stderr, "%s: the Wayland compositor \"%s\" offers no %s, so the program needs an X display (XWayland) there\n",
        posix::program_name, name, missing.c_str());
}

// The native Wayland desktop where the compositor offers what it needs,
// else the X11 one.
std::unique_ptr<Backend> open_either()
{
    auto wayland = wayland::WaylandConnection::open();
    auto const offer = wayland ? std::optional(wayland->offer()) : std::nullopt;
    if (choice::choose_desktop(offer, x11::display_answers) == choice::DesktopKind::wayland)
        return std::make_unique<wayland::WaylandBackend>(std::move(wayland));
    wayland.reset();
    auto x11 = x11::X11Backend::open();
    if (!x11)
        explain_wayland(offer);
    return x11;
}

}

std::unique_ptr<Backend> open_desktop()
{
    // Before the application exists there is no box to tell a failure in.
    try {
        return open_either();
    } catch (...) {
        auto const report = runtime::describe_current_exception();
        std::fprintf(stderr, "%s: cannot open the desktop (%s)\n", posix::program_name, report.message.c_str());
        return nullptr;
    }
}

}
