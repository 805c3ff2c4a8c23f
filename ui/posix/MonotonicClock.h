#pragma once
// The Unix desktops' clock for timers: milliseconds that only go forward,
// whatever happens to the time of day.

#include <cstdint>

namespace ui::posix {

std::int64_t monotonic_ms();

}
