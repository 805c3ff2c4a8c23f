/*
 * Reads the system clock, as local date and time or as the milliseconds passed since midnight UTC.
 */
#include "runtime/Clock.h"

#include <windows.h>

namespace runtime {

namespace {
constexpr std::uint32_t minutes_per_hour = 60;
constexpr std::uint32_t seconds_per_minute = 60;
constexpr std::uint32_t milliseconds_per_second = 1000;
}

LocalDateTime now_local()
{
    // One reading of the clock gives both the date and the time.
    SYSTEMTIME local {};
    ::GetLocalTime(&local);
    LocalDateTime result;
    result.year = local.wYear;
    result.month = local.wMonth;
    result.day = local.wDay;
    // Sunday is 0 here, as SYSTEMTIME counts.
    result.day_of_week = local.wDayOfWeek;
    result.hour = local.wHour;
    result.minute = local.wMinute;
    result.second = local.wSecond;
    result.millisecond = local.wMilliseconds;
    return result;
}

std::uint32_t milliseconds_since_utc_midnight()
{
    SYSTEMTIME utc {};
    ::GetSystemTime(&utc);
    // 01:02:03.004 gives ((1 * 60 + 2) * 60 + 3) * 1000 + 4 = 3723004; the day's last millisecond,
    // 86399999, fits 32 bits easily.
    return ((utc.wHour * minutes_per_hour + utc.wMinute) * seconds_per_minute + utc.wSecond) * milliseconds_per_second
        + utc.wMilliseconds;
}

}
