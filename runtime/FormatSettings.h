#pragma once
// The user's regional settings for time and date text, and the two formatters
// that the log line is made with.

#include "runtime/Clock.h"

#include <array>
#include <string>
#include <string_view>

namespace runtime {

struct FormatSettings {
    std::string time_separator { ":" };        // exactly one character (UTF-8)
    std::string date_separator { "/" };        // exactly one character (UTF-8)
    std::string short_date_format { "m/d/yy" };
    bool time_leading_zero { false };          // hours padded to two digits
    bool twelve_hour { false };
    bool day_half_first { false };             // "PM 9:05:30" rather than "9:05:30 PM"
    std::string time_am { "AM" };
    std::string time_pm { "PM" };
    std::array<std::string, 7> short_day_names { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    std::array<std::string, 7> long_day_names {
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };
    std::array<std::string, 12> short_month_names {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    std::array<std::string, 12> long_month_names { "January", "February", "March", "April",
        "May", "June", "July", "August", "September", "October", "November", "December" };
};

// The separators in use: the settings' one when it is exactly one character
// (one UTF-8 sequence counts as one), otherwise these.
inline constexpr std::string_view fallback_time_separator = ":";
inline constexpr std::string_view fallback_date_separator = "/";
// The short date pattern used when the settings give none.
inline constexpr std::string_view fallback_short_date_format = "m/d/yy";
std::string one_character_or(std::string_view separator, std::string_view fallback);

// The user's regional settings as the platform gives them: the C library's
// LC_TIME locale on POSIX systems (setlocale(LC_ALL, "") is done at
// start-up), the user's locale's settings on Windows.
FormatSettings format_settings_from_locale();

// The settings in force: read at start-up and again when the desktop
// announces a change of settings.
FormatSettings const& format_settings();
void reload_format_settings();

// "14:05:30", "9:05:30 PM", "PM 9:05:30", ...
std::string format_time(FormatSettings const&, LocalDateTime const&);
// The short date pattern filled in: "19/06/2003", "6/19/03", ...
std::string format_date(FormatSettings const&, LocalDateTime const&);

}
