#pragma once
// The name the Unix desktops put before what they say on standard error.

namespace ui::posix {

inline constexpr char const* program_name = "vigia-pausa";

}
