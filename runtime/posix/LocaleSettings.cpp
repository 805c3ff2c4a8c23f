#include "runtime/posix/LocaleSettings.h"

#include <langinfo.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace runtime {

namespace {

// What "%r" means when the locale leaves T_FMT_AMPM empty.
constexpr std::string_view default_ampm_format = "%I:%M:%S %p";

// One piece of a strftime format: literal text, or a conversion such as
// "%-d" (letter 'd', padding flag '-').
struct Piece {
    bool is_conversion { false };
    std::string literal;
    char letter { 0 };
    char padding { 0 }; // '-' or '_' for no zeros, '0' for zeros, 0 for the letter's own
};

bool is_flag(char c)
{
    return c == '-' || c == '_' || c == '0' || c == '^' || c == '#';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The conversions that stand for a sequence of others; empty for the rest.
std::string_view composite(char letter, LocaleTimeText const& locale)
{
    switch (letter) {
    case 'T':
    case 'X':
        return "%H:%M:%S";
    case 'R':
        return "%H:%M";
    case 'r':
        return locale.time_format_ampm.empty() ? default_ampm_format : std::string_view(locale.time_format_ampm);
    case 'D':
    case 'x':
        return "%m/%d/%y";
    case 'F':
        return "%Y-%m-%d";
    default:
        return {};
    }
}

void append_literal(std::vector<Piece>& pieces, std::string_view text)
{
    if (text.empty())
        return;
    if (pieces.empty() || pieces.back().is_conversion)
        pieces.push_back(Piece {});
    pieces.back().literal += text;
}

// Splits a format into pieces, with composite conversions spelt out (one
// level deep: a composite inside a composite is dropped, as are "%n", "%t"
// and a '%' with no letter after it).
void split(std::string_view format, LocaleTimeText const& locale, bool expand, std::vector<Piece>& pieces)
{
    std::size_t i = 0;
    while (i < format.size()) {
        std::size_t const percent = format.find('%', i);
        if (percent == std::string_view::npos) {
            append_literal(pieces, format.substr(i));
            return;
        }
        append_literal(pieces, format.substr(i, percent - i));
        i = percent + 1;
        char padding = 0;
        while (i < format.size() && is_flag(format[i])) {
            if (format[i] != '^' && format[i] != '#')
                padding = format[i];
            ++i;
        }
        while (i < format.size() && is_digit(format[i]))
            ++i;
        while (i < format.size() && (format[i] == 'E' || format[i] == 'O'))
            ++i;
        if (i >= format.size())
            return;
        char const letter = format[i++];
        if (letter == '%') {
            append_literal(pieces, "%");
        } else if (std::string_view const parts = composite(letter, locale); !parts.empty()) {
            if (expand)
                split(parts, locale, false, pieces);
        } else if (letter != 'n' && letter != 't') {
            pieces.push_back(Piece { true, {}, letter, padding });
        }
    }
}

std::vector<Piece> split(std::string_view format, LocaleTimeText const& locale)
{
    std::vector<Piece> pieces;
    split(format, locale, true, pieces);
    return pieces;
}

bool is_hour(char letter)
{
    return letter == 'H' || letter == 'k' || letter == 'I' || letter == 'l';
}

bool with_zeros(Piece const& conversion, bool letter_pads)
{
    if (conversion.padding == '-' || conversion.padding == '_')
        return false;
    return conversion.padding == '0' || letter_pads;
}

// The text that follows the conversion at `at`; `at` moves on to what comes
// after that text.
std::string_view text_after(std::vector<Piece> const& pieces, std::size_t& at)
{
    ++at;
    if (at < pieces.size() && !pieces[at].is_conversion)
        return pieces[at++].literal;
    return {};
}

bool is_conversion(std::vector<Piece> const& pieces, std::size_t at, char letter)
{
    return at < pieces.size() && pieces[at].is_conversion && pieces[at].letter == letter;
}

// The one text between the hours and the minutes and, where the format has
// them, between the minutes and the seconds. Formats that put different
// texts there ("%H時%M分%S秒": hours, minutes, seconds) have none.
std::string_view time_separator(std::vector<Piece> const& pieces, std::size_t hour)
{
    std::size_t at = hour;
    std::string_view const after_hours = text_after(pieces, at);
    if (!is_conversion(pieces, at, 'M'))
        return after_hours;
    std::string_view const after_minutes = text_after(pieces, at);
    if (is_conversion(pieces, at, 'S') && after_minutes != after_hours)
        return {};
    return after_hours;
}

void read_time_format(LocaleTimeText const& locale, FormatSettings& settings)
{
    std::vector<Piece> const pieces = split(locale.time_format, locale);
    std::size_t hour = 0;
    while (hour < pieces.size() && !(pieces[hour].is_conversion && is_hour(pieces[hour].letter)))
        ++hour;
    if (hour == pieces.size())
        return;

    char const letter = pieces[hour].letter;
    settings.twelve_hour = letter == 'I' || letter == 'l';
    settings.time_leading_zero = with_zeros(pieces[hour], letter == 'H' || letter == 'I');
    for (std::size_t i = 0; i < hour; ++i)
        if (pieces[i].is_conversion && (pieces[i].letter == 'p' || pieces[i].letter == 'P'))
            settings.day_half_first = true;
    settings.time_separator = one_character_or(time_separator(pieces, hour), fallback_time_separator);
}

// Pattern letters for one date conversion; empty for a conversion that has
// no counterpart in the pattern (day of year, week number, century, era name...).
std::string_view date_letters(Piece const& conversion)
{
    switch (conversion.letter) {
    case 'd':
        return with_zeros(conversion, true) ? "dd" : "d";
    case 'e':
        return with_zeros(conversion, false) ? "dd" : "d";
    case 'm':
        return with_zeros(conversion, true) ? "mm" : "m";
    case 'y':
    case 'g':
        return "yy";
    case 'Y':
    case 'G':
        return "yyyy";
    case 'a':
        return "ddd";
    case 'A':
        return "dddd";
    case 'b':
    case 'h':
        return "mmm";
    case 'B':
        return "mmmm";
    default:
        return {};
    }
}

// Characters that a pattern shows as they are without quotes.
bool stands_for_itself(char c)
{
    bool const ascii_letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return c >= ' ' && c <= '~' && !ascii_letter && c != '\'' && c != '"';
}

// Literal text of the locale's date format, quoted where the pattern would
// otherwise read it as letters or quotes.
void append_quoted(std::string& pattern, std::string_view text)
{
    bool quoted = false;
    for (char const c : text) {
        if (stands_for_itself(c) || c == '"') {
            if (quoted)
                pattern += '"';
            quoted = false;
            if (c == '"')
                pattern += "'\"'";
            else
                pattern += c;
        } else {
            if (!quoted)
                pattern += '"';
            quoted = true;
            pattern += c;
        }
    }
    if (quoted)
        pattern += '"';
}

void read_date_format(LocaleTimeText const& locale, FormatSettings& settings)
{
    std::vector<Piece> const pieces = split(locale.date_format, locale);
    std::string pattern;
    std::string_view separator;
    bool seen_conversion = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece const& piece = pieces[i];
        if (!piece.is_conversion) {
            if (seen_conversion && separator.empty() && i + 1 < pieces.size())
                separator = piece.literal;
            append_quoted(pattern, piece.literal);
            continue;
        }
        std::string_view const letters = date_letters(piece);
        if (letters.empty())
            continue;
        seen_conversion = true;
        // "%d%d" must not read as "dddd", the weekday's name.
        if (!pattern.empty() && pattern.back() == letters.front())
            pattern += "\"\"";
        pattern += letters;
    }
    settings.short_date_format = pattern.empty() ? std::string(fallback_short_date_format) : pattern;
    settings.date_separator = one_character_or(separator, fallback_date_separator);
}

std::string text_of(nl_item item)
{
    char const* text = nl_langinfo(item);
    return text ? std::string(text) : std::string();
}

template <std::size_t count>
void read_names(std::array<std::string, count>& names, std::array<nl_item, count> const& items)
{
    for (std::size_t i = 0; i < count; ++i)
        names[i] = text_of(items[i]);
}

}

FormatSettings format_settings_from(LocaleTimeText const& locale)
{
    FormatSettings settings;
    read_time_format(locale, settings);
    read_date_format(locale, settings);
    settings.time_am = locale.am;
    settings.time_pm = locale.pm;
    settings.short_day_names = locale.short_day_names;
    settings.long_day_names = locale.long_day_names;
    settings.short_month_names = locale.short_month_names;
    settings.long_month_names = locale.long_month_names;
    return settings;
}

LocaleTimeText locale_time_text()
{
    LocaleTimeText locale;
    locale.time_format = text_of(T_FMT);
    locale.time_format_ampm = text_of(T_FMT_AMPM);
    locale.date_format = text_of(D_FMT);
    locale.am = text_of(AM_STR);
    locale.pm = text_of(PM_STR);
    read_names(locale.short_day_names, { ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7 });
    read_names(locale.long_day_names, { DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7 });
    read_names(locale.short_month_names,
        { ABMON_1, ABMON_2, ABMON_3, ABMON_4, ABMON_5, ABMON_6, ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12 });
    read_names(locale.long_month_names,
        { MON_1, MON_2, MON_3, MON_4, MON_5, MON_6, MON_7, MON_8, MON_9, MON_10, MON_11, MON_12 });
    return locale;
}

FormatSettings format_settings_from_locale()
{
    return format_settings_from(locale_time_text());
}

}
