#pragma once
// What a Wayland compositor offers: the interfaces its registry announced,
// by name.

#include <functional>
#include <set>
#include <string>

namespace ui::wayland {

using WaylandOffer = std::set<std::string, std::less<>>;

}
