// Prints the log line's time text and date text for the clock's present
// moment, with fixed settings (24-hour with zeros, day/month/year), so that a
// test can run it under a faked clock.

#include "runtime/Clock.h"
#include "runtime/FormatSettings.h"

#include <cstdio>

int main()
{
    runtime::FormatSettings settings;
    settings.time_leading_zero = true;
    settings.short_date_format = "dd/mm/yyyy";
    runtime::LocalDateTime const now = runtime::now_local();
    std::string const line = runtime::format_time(settings, now) + runtime::format_date(settings, now);
    std::printf("%s\n", line.c_str());
    return 0;
}
