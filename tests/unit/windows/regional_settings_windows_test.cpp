// The regional settings as the system gives them for a locale, and the log
// line they make.

#include "runtime/FormatSettings.h"
#include "runtime/windows/LocaleSettings.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// Only the hour varies, so the same date serves both halves of the day: at(21) is 21:05:30 and
// at(9) is 09:05:30.
runtime::LocalDateTime at(int hour)
{
    runtime::LocalDateTime when;
    when.year = 2003;
    when.month = 6;
    when.day = 19;
    // Days count from Sunday as 0, so Thursday is 4, the same index the test uses in
    // long_day_names.
    when.day_of_week = 4;
    when.hour = hour;
    when.minute = 5;
    when.second = 30;
    return when;
}

// What one locale must give. The two line fields hold the time followed directly by the date, with
// nothing between them.
struct Locale {
    std::wstring name;
    bool twelve_hour;
    bool leading_zero;
    std::string time_separator;
    bool day_half_first;
    std::string short_date;
    std::string evening_line; // at 21:05:30 on 19 June 2003
    std::string morning_line; // at 09:05:30
    std::string long_month;   // June
    std::string long_day;     // Thursday
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Locale. The narrowing cast loses nothing, because the locale names in the list are plain ASCII.
void PrintTo(Locale const& locale, std::ostream* out)
{
    for (wchar_t c : locale.name)
        *out << static_cast<char>(c);
}

class RegionalSettings : public ::testing::TestWithParam<Locale> { };

TEST_P(RegionalSettings, FieldsAndLineComeFromTheSystem)
{
    auto const& expected = GetParam();
    auto const settings = runtime::windows::format_settings_of(expected.name);
    EXPECT_EQ(settings.twelve_hour, expected.twelve_hour);
    EXPECT_EQ(settings.time_leading_zero, expected.leading_zero);
    EXPECT_EQ(settings.time_separator, expected.time_separator);
    EXPECT_EQ(settings.day_half_first, expected.day_half_first);
    EXPECT_EQ(settings.short_date_format, expected.short_date);
    // The name lists start at 0 while LocalDateTime's month starts at 1: June is month 6 but entry
    // 5.
    EXPECT_EQ(settings.long_month_names[5], expected.long_month);
    EXPECT_EQ(settings.long_day_names[4], expected.long_day);
    // For en-US this joins "9:05:30 PM" and "6/19/2003" into "9:05:30 PM6/19/2003".
    EXPECT_EQ(runtime::format_time(settings, at(21)) + runtime::format_date(settings, at(21)), expected.evening_line);
    EXPECT_EQ(runtime::format_time(settings, at(9)) + runtime::format_date(settings, at(9)), expected.morning_line);
}

// Between them the locales cover both clocks, hours with and without a leading zero, two time
// separators, and the AM/PM text on either side of the time.
INSTANTIATE_TEST_SUITE_P(Locales, RegionalSettings,
    ::testing::Values(
        Locale { L"en-US", true, false, ":", false, "M/d/yyyy", "9:05:30 PM6/19/2003", "9:05:30 AM6/19/2003", "June",
            "Thursday" },
        Locale { L"pt-BR", false, true, ":", false, "dd/MM/yyyy", "21:05:3019/06/2003", "09:05:3019/06/2003", "junho",
            "quinta-feira" },
        // A time separator other than ":".
        Locale { L"fi-FI", false, false, ".", false, "d.M.yyyy", "21.05.3019.6.2003", "9.05.3019.6.2003",
            "kes\u00e4kuu", "torstaina" },
        // The morning/afternoon text first (Wine's texts are "AM" and "PM").
        Locale { L"ko-KR", true, false, ":", true, "yyyy. M. d.", "PM 9:05:302003. 6. 19.", "AM 9:05:302003. 6. 19.",
            "6\uc6d4", "\ubaa9\uc694\uc77c" }));

// The machine's locale is not known beforehand, so the settings read for the user are compared
// with those read by that locale's name, not with fixed texts.
TEST(UserRegionalSettings, AreThoseOfTheUsersLocale)
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] {};
    ASSERT_GT(::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH), 0);
    auto const user = runtime::format_settings_from_locale();
    auto const named = runtime::windows::format_settings_of(name);
    EXPECT_EQ(user.short_date_format, named.short_date_format);
    EXPECT_EQ(user.twelve_hour, named.twelve_hour);
    EXPECT_EQ(user.time_am, named.time_am);
    EXPECT_EQ(user.long_month_names, named.long_month_names);
}

}
