#pragma once
// How the C library's time locale becomes our regional settings: the
// strftime-style formats of the locale translated into the time choices and
// the d/m/y date pattern.

#include "runtime/FormatSettings.h"

#include <array>
#include <string>

namespace runtime {

// What the locale says, as nl_langinfo gives it.
struct LocaleTimeText {
    std::string time_format;      // T_FMT, e.g. "%H:%M:%S", "%r"
    std::string time_format_ampm; // T_FMT_AMPM, what "%r" stands for
    std::string date_format;      // D_FMT, e.g. "%d/%m/%Y"
    std::string am;               // AM_STR
    std::string pm;               // PM_STR
    std::array<std::string, 7> short_day_names {};    // ABDAY_1.., Sunday first
    std::array<std::string, 7> long_day_names {};     // DAY_1..
    std::array<std::string, 12> short_month_names {}; // ABMON_1.., January first
    std::array<std::string, 12> long_month_names {};  // MON_1..
};

// The current LC_TIME locale's texts.
LocaleTimeText locale_time_text();

// The settings those texts ask for.
FormatSettings format_settings_from(LocaleTimeText const&);

}
