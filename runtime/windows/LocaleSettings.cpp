/*
 * Fills a FormatSettings from what Windows knows of a locale. Each value is fetched by field() as
 * wide text; the flags are compared in that form, while separators, day halves, the date pattern
 * and names go on through text() as UTF-8. A field the system does not give arrives as empty text
 * and raises no error, so the separators and the date pattern have fallbacks, and the other texts
 * simply stay empty.
 */
#include "runtime/windows/LocaleSettings.h"

#include "runtime/windows/WideText.h"

#include <windows.h>

#include <array>

namespace runtime {

namespace windows {

namespace {

// What the flags' texts say when set.
constexpr std::wstring_view twenty_four_hour = L"1";  // LOCALE_ITIME
constexpr std::wstring_view with_leading_zero = L"1"; // LOCALE_ITLZERO
constexpr std::wstring_view day_half_before = L"1";   // LOCALE_ITIMEMARKPOSN

// The system counts days from Monday (1..7); our names start on Sunday.
constexpr std::array<LCTYPE, 7> short_day_items { LOCALE_SABBREVDAYNAME7, LOCALE_SABBREVDAYNAME1,
    LOCALE_SABBREVDAYNAME2, LOCALE_SABBREVDAYNAME3, LOCALE_SABBREVDAYNAME4, LOCALE_SABBREVDAYNAME5,
    LOCALE_SABBREVDAYNAME6 };
// Turned like the short names: index 0 takes item 7, Sunday, and index 1 takes item 1, Monday.
constexpr std::array<LCTYPE, 7> long_day_items { LOCALE_SDAYNAME7, LOCALE_SDAYNAME1, LOCALE_SDAYNAME2,
    LOCALE_SDAYNAME3, LOCALE_SDAYNAME4, LOCALE_SDAYNAME5, LOCALE_SDAYNAME6 };
// Months need no such turn, as both sides start with January.
constexpr std::array<LCTYPE, 12> short_month_items { LOCALE_SABBREVMONTHNAME1, LOCALE_SABBREVMONTHNAME2,
    LOCALE_SABBREVMONTHNAME3, LOCALE_SABBREVMONTHNAME4, LOCALE_SABBREVMONTHNAME5, LOCALE_SABBREVMONTHNAME6,
    LOCALE_SABBREVMONTHNAME7, LOCALE_SABBREVMONTHNAME8, LOCALE_SABBREVMONTHNAME9, LOCALE_SABBREVMONTHNAME10,
    LOCALE_SABBREVMONTHNAME11, LOCALE_SABBREVMONTHNAME12 };
constexpr std::array<LCTYPE, 12> long_month_items { LOCALE_SMONTHNAME1, LOCALE_SMONTHNAME2, LOCALE_SMONTHNAME3,
    LOCALE_SMONTHNAME4, LOCALE_SMONTHNAME5, LOCALE_SMONTHNAME6, LOCALE_SMONTHNAME7, LOCALE_SMONTHNAME8,
    LOCALE_SMONTHNAME9, LOCALE_SMONTHNAME10, LOCALE_SMONTHNAME11, LOCALE_SMONTHNAME12 };

// One field of the locale as wide text; empty when the system has none.
std::wstring field(wchar_t const* locale, LCTYPE item)
{
    // A call without a buffer returns the length needed, ending zero included: "AM" gives 3, and
    // an empty value gives 1.
    int const length = ::GetLocaleInfoEx(locale, item, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    ::GetLocaleInfoEx(locale, item, text.data(), length);
    text.resize(static_cast<std::size_t>(length - 1)); // without the ending zero
    return text;
}

std::string text(wchar_t const* locale, LCTYPE item)
{
    return to_utf8(field(locale, item));
}

// The shared count makes the compiler refuse a list of names and a list of items of different
// lengths.
template <std::size_t count>
void read_names(wchar_t const* locale, std::array<std::string, count>& names, std::array<LCTYPE, count> const& items)
{
    for (std::size_t i = 0; i < count; ++i)
        names[i] = text(locale, items[i]);
}

}

FormatSettings format_settings_of(std::wstring const& locale_name)
{
    // The user's default is a null pointer to the system, not an empty string, which would name
    // the invariant locale.
    wchar_t const* const locale = locale_name.empty() ? LOCALE_NAME_USER_DEFAULT : locale_name.c_str();
    FormatSettings settings;
    settings.time_separator = one_character_or(text(locale, LOCALE_STIME), fallback_time_separator);
    // Anything but "1" means twelve hours, so a field that could not be read does too; the two
    // flags below turn out false in that case.
    settings.twelve_hour = field(locale, LOCALE_ITIME) != twenty_four_hour;
    settings.time_leading_zero = field(locale, LOCALE_ITLZERO) == with_leading_zero;
    settings.day_half_first = field(locale, LOCALE_ITIMEMARKPOSN) == day_half_before;
    settings.time_am = text(locale, LOCALE_S1159);
    settings.time_pm = text(locale, LOCALE_S2359);
    auto const pattern = text(locale, LOCALE_SSHORTDATE);
    // The pattern is kept as the system writes it, such as "dd/MM/yyyy", with no translation of
    // its letters here.
    settings.short_date_format = pattern.empty() ? std::string(fallback_short_date_format) : pattern;
    settings.date_separator = one_character_or(text(locale, LOCALE_SDATE), fallback_date_separator);
    read_names(locale, settings.short_day_names, short_day_items);
    read_names(locale, settings.long_day_names, long_day_items);
    read_names(locale, settings.short_month_names, short_month_items);
    read_names(locale, settings.long_month_names, long_month_items);
    return settings;
}

}

FormatSettings format_settings_from_locale()
{
    // The empty name selects the user's own locale.
    return windows::format_settings_of({});
}

}
