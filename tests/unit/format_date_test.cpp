/*
 * Checks format_date by running a table of patterns, separators and dates through one
 * parameterised test, each row with fresh settings. Separate tests replace the day and month
 * names, pass values no calendar has, and join the date to format_time's text as the log line
 * does. The dates are shared constants, so a test that needs a time of day works on a copy.
 */
#include "runtime/FormatSettings.h"
#include "case_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using runtime::FormatSettings;
using runtime::LocalDateTime;

// The weekday is given by the caller and not worked out from the date, so a test can pass one that
// does not match or does not exist. The time of day is not set here.
LocalDateTime date(int year, int month, int day, int day_of_week)
{
    LocalDateTime when;
    when.year = year;
    when.month = month;
    when.day = day;
    when.day_of_week = day_of_week;
    return when;
}

// Weekdays count from 0 for Sunday, so Thursday is 4.
LocalDateTime const june_19_2003 = date(2003, 6, 19, 4);   // a Thursday
LocalDateTime const january_5_2003 = date(2003, 1, 5, 0);  // a Sunday
LocalDateTime const december_31_1999 = date(1999, 12, 31, 5);
LocalDateTime const march_1_2000 = date(2000, 3, 1, 3);
// A year of one digit, to show the padding: "yyyy" gives 0005 and "yy" gives 05.
LocalDateTime const year_5 = date(5, 2, 3, 6);

struct Case {
    char const* pattern;
    char const* separator;
    LocalDateTime when;
    std::string text;
};

// Some rows differ by little but test separate rules. In "dd''dd" the empty quotes print nothing
// yet split the run, giving 19 twice where "dddd" would give Thursday. A slash in quotes stays a
// slash, while a bare one becomes the separator. A separator of three bytes is used as given, yet
// the two bytes of ". " are refused, so length in bytes is not the test. Expected texts are split
// after a hex escape because digits that follow would be read as part of it.
Case const cases[] = {
    // Numbers, with and without zeros.
    { "dd/mm/yyyy", "/", june_19_2003, "19/06/2003" },
    { "m/d/yyyy", "/", june_19_2003, "6/19/2003" },
    { "d/m/yy", "/", january_5_2003, "5/1/03" },
    { "dd/mm/yy", "/", january_5_2003, "05/01/03" },
    { "mm/dd/yy", "/", december_31_1999, "12/31/99" },
    // Years: one or two letters give two digits, three or more all four.
    { "y", "/", june_19_2003, "03" },
    { "yy", "/", march_1_2000, "00" },
    { "yyy", "/", june_19_2003, "2003" },
    { "yyyyyy", "/", june_19_2003, "2003" },
    { "yyyy", "/", year_5, "0005" },
    { "yy", "/", year_5, "05" },
    // Letters in either case, read by runs of the same letter.
    { "DD/MM/YYYY", "/", june_19_2003, "19/06/2003" },
    { "dD/Mm/yY", "/", january_5_2003, "05/01/03" },
    { "dmy", "/", january_5_2003, "5103" },
    // The separator.
    { "dd/mm/yyyy", ".", june_19_2003, "19.06.2003" },
    { "dd/mm/yyyy", "-", june_19_2003, "19-06-2003" },
    { "yyyy/mm/dd", "\xE5\xB9\xB4", june_19_2003, "2003\xE5\xB9\xB4" "06\xE5\xB9\xB4" "19" },
    { "dd/mm/yyyy", ". ", june_19_2003, "19/06/2003" },   // too long: "/"
    { "dd/mm/yyyy", "", june_19_2003, "19/06/2003" },     // none: "/"
    // Names.
    { "ddd, d mmm yyyy", "/", june_19_2003, "Thu, 19 Jun 2003" },
    { "dddd d mmmm", "/", june_19_2003, "Thursday 19 June" },
    { "DDDD", "/", january_5_2003, "Sunday" },
    { "mmm", "/", december_31_1999, "Dec" },
    // Longer runs than four give the long name.
    { "ddddd", "/", june_19_2003, "Thursday" },
    { "mmmmmmm", "/", june_19_2003, "June" },
    // Quoted text, in either kind of quote, stands for itself.
    { "d 'de' mmmm 'de' yyyy", "/", june_19_2003, "19 de June de 2003" },
    { "yyyy\"\xE5\xB9\xB4\"mm\"\xE6\x9C\x88\"dd\"\xE6\x97\xA5\"", "/", june_19_2003,
        "2003\xE5\xB9\xB4" "06\xE6\x9C\x88" "19\xE6\x97\xA5" },
    { "'\"'dd\"'\"", "/", june_19_2003, "\"19'" },
    { "'/'dd", ".", june_19_2003, "/19" },
    { "dd''dd", "/", june_19_2003, "1919" },
    // An unclosed quote runs to the end of the pattern.
    { "d 'day m", "/", june_19_2003, "19 day m" },
    { "d\"", "/", june_19_2003, "19" },
    { "'", "/", june_19_2003, "" },
    // Every other character stands for itself.
    { "[dd] mm-yy, %q!", "/", june_19_2003, "[19] 06-03, %q!" },
    { "yyyy\xE5\xB9\xB4mm\xE6\x9C\x88", "/", june_19_2003, "2003\xE5\xB9\xB4" "06\xE6\x9C\x88" },
    // Era letters are dropped: the calendar is the ordinary one.
    { "gg yyyy", "/", june_19_2003, " 2003" },
    { "Gyy/mm/dd", "/", june_19_2003, "03/06/19" },
    // No pattern: "m/d/yy".
    { "", "/", june_19_2003, "6/19/03" },
    { "", ".", june_19_2003, "6.19.03" },
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as Case.
void PrintTo(Case const& c, std::ostream* out)
{
    *out << case_text(c.pattern) << " with " << case_text(c.separator) << " on " << c.when.year << '-' << c.when.month
         << '-' << c.when.day;
}

class FormatDate : public ::testing::TestWithParam<Case> { };

TEST_P(FormatDate, Text)
{
    Case const& c = GetParam();
    FormatSettings settings;
    settings.short_date_format = c.pattern;
    settings.date_separator = c.separator;
    EXPECT_EQ(runtime::format_date(settings, c.when), c.text) << '"' << c.pattern << '"';
}

// The prefix makes this suite Cases/FormatDate, which keeps it apart from the plain FormatDate
// tests below.
INSTANTIATE_TEST_SUITE_P(Cases, FormatDate, ::testing::ValuesIn(cases));

TEST(FormatDate, LocaleNames)
{
    FormatSettings settings;
    // Day names are indexed by the weekday itself, month names by the month less one: June, month
    // 6, is at 5.
    settings.short_day_names[4] = "qui";
    settings.long_day_names[4] = "quinta";
    settings.short_month_names[5] = "jun";
    settings.long_month_names[5] = "junho";
    settings.short_date_format = "ddd dddd mmm mmmm";
    EXPECT_EQ(runtime::format_date(settings, june_19_2003), "qui quinta jun junho");
}

TEST(FormatDate, ValuesOutsideTheCalendarGiveNoNameAndNoCrash)
{
    FormatSettings settings;
    settings.short_date_format = "[ddd][dddd][mmm][mmmm]";
    // The first two dates lie just outside the ranges, months 0 and 13 and weekdays -1 and 7. The
    // extremes catch arithmetic done before the range check, as INT_MIN less one would overflow.
    for (LocalDateTime const& odd : { date(2003, 0, 1, -1), date(2003, 13, 1, 7), date(-1, -5, -9, 1000),
             date(INT_MIN, INT_MIN, INT_MIN, INT_MIN), date(INT_MAX, INT_MAX, INT_MAX, INT_MAX) })
        EXPECT_EQ(runtime::format_date(settings, odd), "[][][][]");

    // Numbers are printed as they come, not clamped: day 32 and month 13 appear unchanged. Year -1
    // gives 99 for two digits, where a plain C++ remainder would be -1, and four digits after the
    // sign for "yyyy".
    settings.short_date_format = "d/m/yy yyyy";
    EXPECT_EQ(runtime::format_date(settings, date(-1, 13, 32, 0)), "32/13/99 -0001");
}

// The log line is the time text followed at once by the date text.
TEST(TimeAndDateLine, WorkedExamples)
{
    LocalDateTime when = june_19_2003;
    when.hour = 14;
    when.minute = 5;
    when.second = 30;

    FormatSettings european;
    european.time_leading_zero = true;
    european.short_date_format = "dd/mm/yyyy";
    EXPECT_EQ(runtime::format_time(european, when) + runtime::format_date(european, when), "14:05:3019/06/2003");

    // On the twelve-hour clock 21 becomes 9, without a leading zero. The space before PM comes
    // from format_time, as time_pm holds none, and nothing separates PM from the date.
    when.hour = 21;
    FormatSettings american;
    american.twelve_hour = true;
    american.time_pm = "PM";
    american.short_date_format = "m/d/yyyy";
    EXPECT_EQ(runtime::format_time(american, when) + runtime::format_date(american, when), "9:05:30 PM6/19/2003");
}

}
