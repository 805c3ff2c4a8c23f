#include "ui/choice/DesktopChoice.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace ui::choice {

namespace {

// What the native backend cannot do without: surfaces, shared-memory
// buffers, the pointer and keyboard, the outputs' sizes and scales, and
// surfaces placed by the client.
constexpr std::array<std::string_view, 5> native_needs {
    "wl_compositor", "wl_shm", "wl_seat", "wl_output", "zwlr_layer_shell_v1"
};

// KWin's own shell: its X11 path already moves the strip and keeps the
// task-bar entry.
constexpr std::string_view x11_first_where_offered = "org_kde_plasma_shell";

}

DesktopKind choose_desktop(std::optional<WaylandOffer> const& offer, std::function<bool()> const& x_display_answers)
{
    if (!offer || !missing_for_native(*offer).empty())
        return DesktopKind::x11;
    if (offer->contains(x11_first_where_offered) && x_display_answers())
        return DesktopKind::x11;
    return DesktopKind::wayland;
}

std::vector<std::string_view> missing_for_native(WaylandOffer const& offer)
{
    std::vector<std::string_view> missing;
    std::ranges::copy_if(native_needs, std::back_inserter(missing), [&](auto name) { return !offer.contains(name); });
    return missing;
}

}
