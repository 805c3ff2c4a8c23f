/*
 * Checks, to the byte, the text that runtime::format_time makes of a time of day under different
 * locale choices. A table pairs a Locale and a Clock with the expected text; for each row the one
 * parameterised test turns the Locale into FormatSettings and the Clock into a LocalDateTime, then
 * compares. Rows share no changing state, so a new case needs only a new row.
 */
#include "runtime/FormatSettings.h"
#include "case_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using runtime::FormatSettings;

struct Clock {
    int hour;
    int minute;
    int second;
};

// The date is the same for every row, as only the time varies. 19 June 2003 was a Thursday, hence
// 4 when Sunday is 0.
runtime::LocalDateTime at(Clock clock)
{
    runtime::LocalDateTime when;
    when.year = 2003;
    when.month = 6;
    when.day = 19;
    when.day_of_week = 4;
    when.hour = clock.hour;
    when.minute = clock.minute;
    when.second = clock.second;
    // The largest millisecond there is: rounding up instead of cutting off would turn 14:05:30
    // into 14:05:31 and fail the row.
    when.millisecond = 999; // never shown
    return when;
}

// Rows fill this by position, so the member order matters. A row that gives only the three flags
// gets the colon, "AM" and "PM" from here.
struct Locale {
    bool leading_zero { false };
    bool twelve_hour { false };
    bool day_half_first { false };
    std::string separator { ":" };
    std::string am { "AM" };
    std::string pm { "PM" };
};

FormatSettings settings_for(Locale const& locale)
{
    FormatSettings settings;
    settings.time_leading_zero = locale.leading_zero;
    settings.twelve_hour = locale.twelve_hour;
    settings.day_half_first = locale.day_half_first;
    settings.time_separator = locale.separator;
    settings.time_am = locale.am;
    settings.time_pm = locale.pm;
    return settings;
}

struct Case {
    char const* what;
    Locale locale;
    Clock clock;
    std::string text;
};

// These must stay above the table, which copies them: objects in one source file are initialised
// in the order they are defined.
Locale const clock24_zeros { true, false, false };
Locale const clock24 { false, false, false };
Locale const clock12_after { false, true, false };
Locale const clock12_zeros_after { true, true, false };
Locale const clock12_before { false, true, true };

// In 12-hour form 21 becomes 21 - 12 = 9, while hours 0 and 12 both show as 12. The leading zero
// concerns the hour alone: 9:05:07 keeps its 05 and 07. Literals are split after a hex escape
// because "\x8205" would be read as one escape.
Case const cases[] = {
    { "24-hour, zeros", clock24_zeros, { 14, 5, 30 }, "14:05:30" },
    { "24-hour, zeros, morning", clock24_zeros, { 9, 5, 7 }, "09:05:07" },
    { "24-hour, zeros, midnight", clock24_zeros, { 0, 0, 0 }, "00:00:00" },
    { "24-hour, no zeros", clock24, { 9, 5, 7 }, "9:05:07" },
    { "24-hour, no zeros, midnight", clock24, { 0, 0, 0 }, "0:00:00" },
    { "24-hour, no zeros, last second", clock24, { 23, 59, 59 }, "23:59:59" },
    { "24-hour ignores the day-half texts", clock24, { 21, 5, 30 }, "21:05:30" },

    { "12-hour, evening", clock12_after, { 21, 5, 30 }, "9:05:30 PM" },
    { "12-hour, midnight is 12 AM", clock12_after, { 0, 5, 0 }, "12:05:00 AM" },
    { "12-hour, noon is 12 PM", clock12_after, { 12, 0, 0 }, "12:00:00 PM" },
    { "12-hour, last morning second", clock12_after, { 11, 59, 59 }, "11:59:59 AM" },
    { "12-hour, one in the afternoon", clock12_after, { 13, 0, 1 }, "1:00:01 PM" },
    { "12-hour, last second of the day", clock12_after, { 23, 59, 59 }, "11:59:59 PM" },
    { "12-hour, zeros", clock12_zeros_after, { 9, 5, 30 }, "09:05:30 AM" },
    { "12-hour, zeros, ten", clock12_zeros_after, { 22, 0, 0 }, "10:00:00 PM" },
    { "12-hour, day half first", clock12_before, { 21, 5, 30 }, "PM 9:05:30" },
    { "12-hour, day half first, midnight", clock12_before, { 0, 0, 0 }, "AM 12:00:00" },
    { "12-hour, locale's own texts", { true, true, true, "\xE6\x99\x82", "\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C" },
        { 21, 5, 30 }, "\xE5\x8D\x88\xE5\xBE\x8C 09\xE6\x99\x82" "05\xE6\x99\x82" "30" }, // "午後 09時05時30"
    { "12-hour without day-half texts adds no space", { false, true, false, ":", "", "" }, { 21, 5, 30 }, "9:05:30" },

    { "dot separator", { true, false, false, "." }, { 14, 5, 30 }, "14.05.30" },
    { "one UTF-8 character is one character", { true, false, false, "\xE6\x99\x82" }, { 14, 5, 30 },
        "14\xE6\x99\x82" "05\xE6\x99\x82" "30" },
    { "one byte of a single-byte code page", { true, false, false, "\xB7" }, { 14, 5, 30 }, "14\xB7" "05\xB7" "30" },
    { "two characters fall back to a colon", { true, false, false, "::" }, { 14, 5, 30 }, "14:05:30" },
    { "two UTF-8 characters fall back", { true, false, false, "\xC3\xA9\xC3\xA9" }, { 14, 5, 30 }, "14:05:30" },
    { "a broken UTF-8 sequence falls back", { true, false, false, "\xE6\x99" }, { 14, 5, 30 }, "14:05:30" },
    { "no separator falls back", { true, false, false, "" }, { 14, 5, 30 }, "14:05:30" },
    { "separator with a space falls back", { true, false, false, " h " }, { 14, 5, 30 }, "14:05:30" },
};

// GoogleTest finds this through the namespace of Case, so the two must stay together.
void PrintTo(Case const& c, std::ostream* out)
{
    *out << case_text(c.what);
}

class FormatTime : public ::testing::TestWithParam<Case> { };

TEST_P(FormatTime, Text)
{
    Case const& c = GetParam();
    EXPECT_EQ(runtime::format_time(settings_for(c.locale), at(c.clock)), c.text) << c.what;
}

// Tests are numbered by row, so a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, FormatTime, ::testing::ValuesIn(cases));

}
