/*
 * Reads the system's monotonic clock and folds it into whole milliseconds, so 2 s and 1,999,999 ns
 * come to 2001.
 */
#include "ui/posix/MonotonicClock.h"

#include <ctime>

namespace ui::posix {

namespace {
constexpr std::int64_t milliseconds_per_second = 1000;
constexpr std::int64_t nanoseconds_per_millisecond = 1000000;
}

std::int64_t monotonic_ms()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * milliseconds_per_second + now.tv_nsec / nanoseconds_per_millisecond;
}

}
