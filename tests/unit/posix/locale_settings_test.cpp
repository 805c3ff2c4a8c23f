#include "runtime/posix/LocaleSettings.h"
#include "case_text.h"
#include "tests/setup_required.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using runtime::FormatSettings;
using runtime::LocalDateTime;
using runtime::LocaleTimeText;

LocalDateTime at(int hour, int minute, int second)
{
    LocalDateTime when;
    when.year = 2003;
    when.month = 6;
    when.day = 19;
    when.day_of_week = 4;
    when.hour = hour;
    when.minute = minute;
    when.second = second;
    return when;
}

LocalDateTime const evening = at(21, 5, 30);
LocalDateTime const morning = at(9, 5, 7);

// ---- The locale's time format read into the time choices.

struct TimeCase {
    char const* time_format;
    char const* ampm_format;
    std::string evening;
    std::string morning;
};

TimeCase const time_cases[] = {
    { "%H:%M:%S", "", "21:05:30", "09:05:07" },
    { "%T", "", "21:05:30", "09:05:07" },
    { "%k:%M:%S", "", "21:05:30", "9:05:07" },
    { "%-H:%M:%S", "", "21:05:30", "9:05:07" },
    { "%_H:%M", "", "21:05:30", "9:05:07" },
    { "%0k:%M", "", "21:05:30", "09:05:07" },
    { "%OH:%M", "", "21:05:30", "09:05:07" },
    { "%H.%M.%S", "", "21.05.30", "09.05.07" },
    { "%H h %M", "", "21:05:30", "09:05:07" },           // long separator
    { "%H%M%S", "", "21:05:30", "09:05:07" },            // none
    { "%H%%%M", "", "21%05%30", "09%05%07" },            // a literal percent sign
    { "%r", "%I:%M:%S %p", "09:05:30 pm", "09:05:07 am" },
    { "%r", "", "09:05:30 pm", "09:05:07 am" },          // "%r" without T_FMT_AMPM
    { "%I:%M:%S %p", "", "09:05:30 pm", "09:05:07 am" },
    { "%l:%M:%S %P", "", "9:05:30 pm", "9:05:07 am" },
    { "%-I:%M %p", "", "9:05:30 pm", "9:05:07 am" },
    { "%p %I:%M:%S", "", "pm 09:05:30", "am 09:05:07" },
    // Different texts after the hours and the minutes: no one separator, so ":".
    { "%p%I\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92", "", "pm 09:05:30", "am 09:05:07" }, // 時 分 秒
    { "%H\xEC\x8B\x9C %M\xEB\xB6\x84 %S\xEC\xB4\x88", "", "21:05:30", "09:05:07" },           // 시 분 초
    { "%H.%M:%S", "", "21:05:30", "09:05:07" },
    { "%H\xE6\x99\x82%M\xE6\x99\x82%S", "", "21\xE6\x99\x82" "05\xE6\x99\x82" "30",
        "09\xE6\x99\x82" "05\xE6\x99\x82" "07" }, // the same text both times: that one
    { "%H.%M", "", "21.05.30", "09.05.07" },             // no seconds: the text after the hours
    { "", "", "21:05:30", "9:05:07" },                   // nothing said: the defaults
    { "%M:%S", "", "21:05:30", "9:05:07" },              // no hours: the defaults
    { "%H:%M:%S%", "", "21:05:30", "09:05:07" },         // a dangling '%'
    { "%-", "", "21:05:30", "9:05:07" },
};

void PrintTo(TimeCase const& c, std::ostream* out)
{
    *out << case_text(c.time_format) << " or " << case_text(c.ampm_format);
}

class TimeFromLocale : public ::testing::TestWithParam<TimeCase> { };

TEST_P(TimeFromLocale, Text)
{
    TimeCase const& c = GetParam();
    LocaleTimeText locale;
    locale.time_format = c.time_format;
    locale.time_format_ampm = c.ampm_format;
    locale.am = "am";
    locale.pm = "pm";
    FormatSettings const settings = runtime::format_settings_from(locale);
    EXPECT_EQ(runtime::format_time(settings, evening), c.evening) << '"' << c.time_format << '"';
    EXPECT_EQ(runtime::format_time(settings, morning), c.morning) << '"' << c.time_format << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeFromLocale, ::testing::ValuesIn(time_cases));

// ---- The locale's date format translated into a d/m/y pattern.

struct DateCase {
    char const* date_format;
    std::string pattern;
    std::string separator; // the first one, "/" when it is not one character
    std::string text;      // 19 June 2003, a Thursday
};

DateCase const date_cases[] = {
    { "%d/%m/%Y", "dd/mm/yyyy", "/", "19/06/2003" },
    { "%m/%d/%y", "mm/dd/yy", "/", "06/19/03" },
    { "%d.%m.%Y", "dd.mm.yyyy", ".", "19.06.2003" },
    { "%Y-%m-%d", "yyyy-mm-dd", "-", "2003-06-19" },
    { "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", "yyyy\"\xE5\xB9\xB4\"mm\"\xE6\x9C\x88\"dd\"\xE6\x97\xA5\"",
        "\xE5\xB9\xB4", "2003\xE5\xB9\xB4" "06\xE6\x9C\x88" "19\xE6\x97\xA5" },
    { "%e/%m/%Y", "d/mm/yyyy", "/", "19/06/2003" },
    { "%-d/%-m/%y", "d/m/yy", "/", "19/6/03" },
    { "%0e.%Om.%EY", "dd.mm.yyyy", ".", "19.06.2003" },
    { "%D", "mm/dd/yy", "/", "06/19/03" },
    { "%F", "yyyy-mm-dd", "-", "2003-06-19" },
    { "%x", "mm/dd/yy", "/", "06/19/03" },
    { "%a %d %b %Y", "ddd dd mmm yyyy", " ", "Thu 19 Jun 2003" },
    { "%A, %B %e", "dddd, mmmm d", "/", "Thursday, June 19" },
    { "%d de %B de %Y", "dd \"de\" mmmm \"de\" yyyy", "/", "19 de June de 2003" },
    // A separator longer than one character gives "/" but the text between
    // the fields stays as the locale writes it.
    { "%Y. %m. %d.", "yyyy. mm. dd.", "/", "2003. 06. 19." },
    // Letters and quotes between the fields are text, not pattern letters.
    { "%d'%m\"%Y", "dd\"'\"mm'\"'yyyy", "'", "19'06\"2003" },
    { "%dmy%m", "dd\"my\"mm", "/", "19my06" },
    // Side by side, two fields of one letter stay two fields.
    { "%d%d", "dd\"\"dd", "/", "1919" },
    { "%m%b", "mm\"\"mmm", "/", "06Jun" },
    // What the pattern cannot say is left out.
    { "%j %d/%m/%Y", " dd/mm/yyyy", "/", " 19/06/2003" },
    { "%EC%Ey/%m/%d", "yy/mm/dd", "/", "03/06/19" },
    { "%d%n%m%t%y", "ddmmyy", "/", "190603" },
    { "%j", "m/d/yy", "/", "6/19/03" },
    { "", "m/d/yy", "/", "6/19/03" },
    { "%d/%m/%Y%", "dd/mm/yyyy", "/", "19/06/2003" },
};

void PrintTo(DateCase const& c, std::ostream* out)
{
    *out << case_text(c.date_format);
}

class DateFromLocale : public ::testing::TestWithParam<DateCase> { };

TEST_P(DateFromLocale, PatternSeparatorAndText)
{
    DateCase const& c = GetParam();
    LocaleTimeText locale;
    locale.date_format = c.date_format;
    locale.short_day_names = FormatSettings {}.short_day_names;
    locale.long_day_names = FormatSettings {}.long_day_names;
    locale.short_month_names = FormatSettings {}.short_month_names;
    locale.long_month_names = FormatSettings {}.long_month_names;
    FormatSettings const settings = runtime::format_settings_from(locale);
    EXPECT_EQ(settings.short_date_format, c.pattern) << '"' << c.date_format << '"';
    EXPECT_EQ(settings.date_separator, c.separator) << '"' << c.date_format << '"';
    EXPECT_EQ(runtime::format_date(settings, evening), c.text) << '"' << c.date_format << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, DateFromLocale, ::testing::ValuesIn(date_cases));

// ---- Real locales of the C library.

// Switches LC_TIME for one test and back again; skips when the system lacks
// the locale (scripts/test compiles them into build/locales, LOCPATH).
class WithTimeLocale {
public:
    explicit WithTimeLocale(char const* name)
        : m_old(std::setlocale(LC_TIME, nullptr))
        , m_ok(std::setlocale(LC_TIME, name) != nullptr)
    {
    }
    ~WithTimeLocale() { std::setlocale(LC_TIME, m_old.c_str()); }
    WithTimeLocale(WithTimeLocale const&) = delete;
    WithTimeLocale& operator=(WithTimeLocale const&) = delete;
    bool ok() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok;
};

#define USE_TIME_LOCALE(name)                                                                \
    WithTimeLocale const time_locale(name);                                                  \
    if (!time_locale.ok()) {                                                                 \
        SKIP_UNLESS_SET_UP("locale " << (name) << " is not installed (make it with localedef -i " \
                                     << "<language> -f UTF-8 <folder>/<name>, LOCPATH=<folder>)"); \
    }                                                                                        \
    static_assert(true)

struct RealLocaleCase {
    char const* name;
    std::string evening_line; // time text then date text, 21:05:30 on 19 June 2003
    std::string morning_time; // 09:05:07
    std::string short_day;    // Thursday
    std::string long_day;
    std::string short_month;  // June
    std::string long_month;
};

RealLocaleCase const real_locales[] = {
    { "C", "21:05:3006/19/03", "09:05:07", "Thu", "Thursday", "Jun", "June" },
    { "pt_BR.UTF-8", "21:05:3019/06/2003", "09:05:07", "qui", "quinta", "jun", "junho" },
    { "en_US.UTF-8", "09:05:30 PM06/19/2003", "09:05:07 AM", "Thu", "Thursday", "Jun", "June" },
    { "de_DE.UTF-8", "21:05:3019.06.2003", "09:05:07", "Do", "Donnerstag", "Jun", "Juni" },
    // "%H時%M分%S秒", "%H时%M分%S秒", "%H시 %M분 %S초": no one separator, so ":".
    { "ja_JP.UTF-8", "21:05:302003\xE5\xB9\xB4" "06\xE6\x9C\x88" "19\xE6\x97\xA5", "09:05:07",
        "\xE6\x9C\xA8", "\xE6\x9C\xA8\xE6\x9B\x9C\xE6\x97\xA5", " 6\xE6\x9C\x88", "6\xE6\x9C\x88" },
    { "zh_CN.UTF-8", "21:05:302003\xE5\xB9\xB4" "06\xE6\x9C\x88" "19\xE6\x97\xA5", "09:05:07",
        "\xE5\x9B\x9B", "\xE6\x98\x9F\xE6\x9C\x9F\xE5\x9B\x9B", "6\xE6\x9C\x88", "\xE5\x85\xAD\xE6\x9C\x88" },
    { "ko_KR.UTF-8", "21:05:302003\xEB\x85\x84 06\xEC\x9B\x94 19\xEC\x9D\xBC", "09:05:07",
        "\xEB\xAA\xA9", "\xEB\xAA\xA9\xEC\x9A\x94\xEC\x9D\xBC", " 6\xEC\x9B\x94", "6\xEC\x9B\x94" },
};

void PrintTo(RealLocaleCase const& c, std::ostream* out)
{
    *out << c.name;
}

class RealLocale : public ::testing::TestWithParam<RealLocaleCase> { };

TEST_P(RealLocale, LineAndNames)
{
    RealLocaleCase const& c = GetParam();
    USE_TIME_LOCALE(c.name);
    FormatSettings const settings = runtime::format_settings_from_locale();
    EXPECT_EQ(runtime::format_time(settings, evening) + runtime::format_date(settings, evening), c.evening_line);
    EXPECT_EQ(runtime::format_time(settings, morning), c.morning_time);
    EXPECT_EQ(settings.short_day_names[4], c.short_day);
    EXPECT_EQ(settings.long_day_names[4], c.long_day);
    EXPECT_EQ(settings.short_month_names[5], c.short_month);
    EXPECT_EQ(settings.long_month_names[5], c.long_month);
}

INSTANTIATE_TEST_SUITE_P(Cases, RealLocale, ::testing::ValuesIn(real_locales));

TEST(RealLocale, JapaneseTwelveHourTextsComeFromTheLocale)
{
    USE_TIME_LOCALE("ja_JP.UTF-8");
    LocaleTimeText locale = runtime::locale_time_text();
    locale.time_format = "%r"; // the locale's 12-hour form, "%p%I時%M分%S秒"
    FormatSettings const settings = runtime::format_settings_from(locale);
    EXPECT_TRUE(settings.twelve_hour);
    EXPECT_TRUE(settings.day_half_first);
    EXPECT_EQ(runtime::format_time(settings, evening), "\xE5\x8D\x88\xE5\xBE\x8C 09:05:30"); // 午後
}

// ---- The settings in force: read once, read again on reload.

TEST(SettingsInForce, StayUntilReloaded)
{
    {
        USE_TIME_LOCALE("de_DE.UTF-8");
        runtime::reload_format_settings();
        EXPECT_EQ(runtime::format_settings().date_separator, ".");
    }
    // The locale is back to what it was; what is in force is not, until reloaded.
    EXPECT_EQ(runtime::format_settings().date_separator, ".");
    EXPECT_EQ(runtime::format_settings().long_month_names[5], "Juni");

    runtime::reload_format_settings();
    EXPECT_EQ(runtime::format_settings().long_month_names[5], runtime::format_settings_from_locale().long_month_names[5]);
    EXPECT_NE(runtime::format_settings().long_month_names[5], "Juni");
}

}
