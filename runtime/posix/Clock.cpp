#include "runtime/Clock.h"

#include <ctime>

namespace runtime {

namespace {

constexpr long nanoseconds_per_millisecond = 1'000'000;
constexpr std::time_t seconds_per_day = 24 * 60 * 60;
constexpr std::uint32_t milliseconds_per_second = 1000;

timespec read_clock()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

}

LocalDateTime now_local()
{
    // One reading of the clock gives both the date and the time, so a moment
    // just before midnight never gets paired with the next day's date.
    timespec const now = read_clock();
    std::tm local {};
    localtime_r(&now.tv_sec, &local);

    LocalDateTime result;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.day_of_week = local.tm_wday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec;
    result.millisecond = static_cast<int>(now.tv_nsec / nanoseconds_per_millisecond);
    return result;
}

std::uint32_t milliseconds_since_utc_midnight()
{
    timespec const now = read_clock();
    std::time_t seconds = now.tv_sec % seconds_per_day;
    if (seconds < 0)
        seconds += seconds_per_day;
    return static_cast<std::uint32_t>(seconds) * milliseconds_per_second
        + static_cast<std::uint32_t>(now.tv_nsec / nanoseconds_per_millisecond);
}

}
