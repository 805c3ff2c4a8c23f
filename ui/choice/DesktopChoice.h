#pragma once
// Which desktop backend a Linux session gets: the native Wayland one where
// the compositor lets a client place its own surfaces (the layer shell),
// the X11 one everywhere else. KWin places X11 windows where asked and keeps
// the task-bar entry, so there the X11 backend goes first when an X display
// answers.

#include "ui/wayland/WaylandOffer.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace ui::choice {

enum class DesktopKind { wayland, x11 };

using wayland::WaylandOffer;

// Nothing for `offer` when WAYLAND_DISPLAY is unset or empty, or names no
// compositor that answers. `x_display_answers` is asked only when the
// answer depends on it.
DesktopKind choose_desktop(std::optional<WaylandOffer> const& offer, std::function<bool()> const& x_display_answers);

// What the native backend needs that the compositor does not offer.
std::vector<std::string_view> missing_for_native(WaylandOffer const&);

}
