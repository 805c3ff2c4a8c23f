/*
 * Turns a date and time into text by the user's regional settings and holds the one copy of those
 * settings in force. format_time assembles hours, minutes and seconds directly, while format_date
 * walks the pattern from left to right, handing each run of a letter to append_run. Both settle
 * the separator first through one_character_or, so an empty or longer one is replaced before any
 * text is made. The shared copy is filled on first use by format_settings, and
 * reload_format_settings overwrites it in place.
 */
#include "runtime/FormatSettings.h"

#include <cstddef>
#include <cstdint>

namespace runtime {

namespace {

constexpr int hours_per_half_day = 12;
constexpr int hours_per_day = 24;
constexpr int years_per_century = 100;
constexpr std::size_t two_digits = 2;
constexpr std::size_t four_digits = 4;
constexpr char day_half_gap = ' ';

// Pattern runs: one or two letters give a number, three and four a name.
constexpr std::size_t short_name_run = 3;
constexpr std::size_t long_name_run = 4;
constexpr std::size_t four_digit_year_run = 3;

// Decimal digits of value, zero-padded to at least width digits; a minus
// sign, if any, goes before the padding.
std::string padded(long long value, std::size_t width)
{
    bool const negative = value < 0;
    // Negating in unsigned arithmetic keeps the lowest long long value from overflowing. The width
    // counts digits only, so -5 at width 2 gives "-05".
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    if (negative)
        digits.insert(0, 1, '-');
    return digits;
}

int floor_modulo(int value, int divisor)
{
    // A C++ remainder takes the dividend's sign: -1 % 12 is -1, which becomes 11 here. The divisor
    // must be positive.
    int const remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

// The name numbered `number` when the first is numbered `first`; none for a
// number outside the list (checked before any arithmetic, so no overflow).
template <std::size_t count>
std::string const& name_at(std::array<std::string, count> const& names, int number, int first)
{
    // Static, so the reference returned for a number outside the list stays valid after the call.
    static std::string const none;
    if (number < first || static_cast<std::size_t>(number - first) >= count)
        return none;
    return names[static_cast<std::size_t>(number - first)];
}

constexpr int first_day_of_week = 0; // Sunday
constexpr int first_month = 1;       // January

char ascii_lower(char letter)
{
    return (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter - 'A' + 'a') : letter;
}

std::size_t utf8_sequence_length(unsigned char lead)
{
    // C0 and C1 could only start overlong forms and F5 upward would pass U+10FFFF, so they give 0,
    // as ASCII and continuation bytes do; 0 never equals the size of a non-empty text, so the
    // caller's comparison fails.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool is_one_character(std::string_view text)
{
    // A lone byte passes whatever its value, so a separator from a single-byte code page is kept.
    if (text.size() == 1)
        return true;
    if (text.empty() || utf8_sequence_length(static_cast<unsigned char>(text.front())) != text.size())
        return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U)
            return false;
    return true;
}

// A run of one letter of the date pattern, in either case.
void append_run(std::string& text, char letter, std::size_t run, FormatSettings const& settings,
    LocalDateTime const& when)
{
    switch (letter) {
    case 'd':
        // Runs longer than four still ask for the longest form: the long name.
        if (run >= long_name_run)
            text += name_at(settings.long_day_names, when.day_of_week, first_day_of_week);
        else if (run == short_name_run)
            text += name_at(settings.short_day_names, when.day_of_week, first_day_of_week);
        else
            text += padded(when.day, run);
        break;
    case 'm':
        if (run >= long_name_run)
            text += name_at(settings.long_month_names, when.month, first_month);
        else if (run == short_name_run)
            text += name_at(settings.short_month_names, when.month, first_month);
        else
            text += padded(when.month, run);
        break;
    case 'y':
        // The year 2003 gives "2003" for a run of three or more and "03" for a shorter one, even a
        // single letter.
        if (run >= four_digit_year_run)
            text += padded(when.year, four_digits);
        else
            text += padded(floor_modulo(when.year, years_per_century), two_digits);
        break;
    default:
        // 'g', the era: the ordinary calendar has none, so it is dropped.
        break;
    }
}

bool is_pattern_letter(char lower)
{
    return lower == 'd' || lower == 'm' || lower == 'y' || lower == 'g';
}

}

std::string one_character_or(std::string_view separator, std::string_view fallback)
{
    return std::string(is_one_character(separator) ? separator : fallback);
}

std::string format_time(FormatSettings const& settings, LocalDateTime const& when)
{
    std::string const separator = one_character_or(settings.time_separator, fallback_time_separator);
    int const hour_of_day = floor_modulo(when.hour, hours_per_day);
    int hour = when.hour;
    if (settings.twelve_hour) {
        // Hours 0 and 12 both leave 0 here and are shown as 12; 21 becomes 9.
        hour = floor_modulo(when.hour, hours_per_half_day);
        if (hour == 0)
            hour = hours_per_half_day;
    }

    std::string text = padded(hour, settings.time_leading_zero ? two_digits : 1);
    text += separator;
    text += padded(when.minute, two_digits);
    text += separator;
    text += padded(when.second, two_digits);

    if (settings.twelve_hour) {
        // Chosen from the 24-hour value, since hour has already been folded to 1..12 and no longer
        // tells 9 from 21.
        std::string const& day_half = hour_of_day < hours_per_half_day ? settings.time_am : settings.time_pm;
        // A locale without a text for the half of the day gets no stray space.
        if (!day_half.empty())
            text = settings.day_half_first ? day_half + day_half_gap + text : text + day_half_gap + day_half;
    }
    return text;
}

std::string format_date(FormatSettings const& settings, LocalDateTime const& when)
{
    // A view of the settings' own string or of the constant, so it holds only while settings is
    // unchanged.
    std::string_view const pattern
        = settings.short_date_format.empty() ? fallback_short_date_format : settings.short_date_format;
    std::string const separator = one_character_or(settings.date_separator, fallback_date_separator);

    std::string text;
    std::size_t i = 0;
    // With "m/d/yy", the separator "/" and 9 June 2003, the steps add "6", "/", "9", "/" and "03".
    while (i < pattern.size()) {
        char const c = pattern[i];
        if (c == '\'' || c == '"') {
            // Quoted text stands for itself; an unclosed quote runs to the end.
            std::size_t const close = pattern.find(c, i + 1);
            std::size_t const end = close == std::string_view::npos ? pattern.size() : close;
            text += pattern.substr(i + 1, end - i - 1);
            // For an unclosed quote this passes the pattern's size by one, which ends the loop. An
            // empty pair of quotes adds nothing but splits a run: on the 9th, d""d gives "99"
            // where dd gives "09".
            i = end + 1;
        } else if (c == '/') {
            text += separator;
            ++i;
        } else if (char const letter = ascii_lower(c); is_pattern_letter(letter)) {
            std::size_t run = 1;
            // Upper and lower case count towards the same run, so "Mm" is the two-digit month.
            while (i + run < pattern.size() && ascii_lower(pattern[i + run]) == letter)
                ++run;
            append_run(text, letter, run, settings, when);
            i += run;
        } else {
            text += c;
            ++i;
        }
    }
    return text;
}

namespace {

struct CurrentSettings {
    bool loaded { false };
    FormatSettings settings;
};

CurrentSettings& current_settings()
{
    // Built on the first call, so code running during static initialization can use it too.
    static CurrentSettings current;
    return current;
}

}

FormatSettings const& format_settings()
{
    CurrentSettings& current = current_settings();
    if (!current.loaded)
        reload_format_settings();
    // The reference is to the shared copy, so a caller that keeps it sees the values of later
    // reloads.
    return current.settings;
}

void reload_format_settings()
{
    CurrentSettings& current = current_settings();
    // The locale is read in full before the copy is replaced, and loaded is set last: if the read
    // throws, the earlier settings stay, and a first load is tried again at the next call.
    current.settings = format_settings_from_locale();
    current.loaded = true;
}

}
