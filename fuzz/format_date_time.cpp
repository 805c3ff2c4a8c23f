// The time and date text from arbitrary regional settings, arbitrary
// patterns and arbitrary clock fields: no crash, no read past a buffer, no
// undefined behaviour, and separators read from a locale always one character.

#include "runtime/FormatSettings.h"
#include "runtime/posix/LocaleSettings.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::size_t longest_format = 64;
constexpr std::size_t longest_text = 16;

// The array's length is deduced, so the same code serves the day and the month arrays; once the
// input runs out, the remaining names become empty strings.
template <std::size_t count>
void fill(std::array<std::string, count>& names, FuzzedDataProvider& input)
{
    for (auto& name : names)
        name = input.ConsumeRandomLengthString(longest_text);
}

// Generic because LocaleTimeText and FormatSettings are different types that share these four
// array names.
void fill_names(auto& target, FuzzedDataProvider& input)
{
    fill(target.short_day_names, input);
    fill(target.long_day_names, input);
    fill(target.short_month_names, input);
    fill(target.long_month_names, input);
}

// The fallback is deliberately longer than one character: a separator replaced by it compares
// unequal, so only one handed back unchanged passes.
bool is_one_character(std::string const& separator)
{
    return runtime::one_character_or(separator, "fallback") == separator;
}

runtime::FormatSettings settings_from_locale(FuzzedDataProvider& input)
{
    runtime::LocaleTimeText locale;
    locale.time_format = input.ConsumeRandomLengthString(longest_format);
    locale.time_format_ampm = input.ConsumeRandomLengthString(longest_format);
    locale.date_format = input.ConsumeRandomLengthString(longest_format);
    locale.am = input.ConsumeRandomLengthString(longest_text);
    locale.pm = input.ConsumeRandomLengthString(longest_text);
    fill_names(locale, input);
    runtime::FormatSettings settings = runtime::format_settings_from(locale);
    // The locale's date pattern may arrive empty here, yet the conversion must still supply one.
    // The trap stops the run as a crash, which the fuzzer records with its input.
    if (!is_one_character(settings.time_separator) || !is_one_character(settings.date_separator)
        || settings.short_date_format.empty())
        __builtin_trap();
    return settings;
}

// Skips format_settings_from, so the formatters also meet settings it must not produce, such as
// separators of 0 or 16 characters.
runtime::FormatSettings settings_as_given(FuzzedDataProvider& input)
{
    runtime::FormatSettings settings;
    settings.time_separator = input.ConsumeRandomLengthString(longest_text);
    settings.date_separator = input.ConsumeRandomLengthString(longest_text);
    settings.short_date_format = input.ConsumeRandomLengthString(longest_format);
    settings.time_am = input.ConsumeRandomLengthString(longest_text);
    settings.time_pm = input.ConsumeRandomLengthString(longest_text);
    settings.time_leading_zero = input.ConsumeBool();
    settings.twelve_hour = input.ConsumeBool();
    settings.day_half_first = input.ConsumeBool();
    fill_names(settings, input);
    return settings;
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // The order of the Consume calls decides which bytes feed which field, so reordering them
    // changes what a saved input replays.
    FuzzedDataProvider input(data, size);
    bool const from_locale = input.ConsumeBool();
    runtime::LocalDateTime when;
    // The fields span the whole int range, negatives included; on an empty input each is the
    // smallest int.
    when.year = input.ConsumeIntegral<int>();
    when.month = input.ConsumeIntegral<int>();
    when.day = input.ConsumeIntegral<int>();
    when.day_of_week = input.ConsumeIntegral<int>();
    when.hour = input.ConsumeIntegral<int>();
    when.minute = input.ConsumeIntegral<int>();
    when.second = input.ConsumeIntegral<int>();

    runtime::FormatSettings const settings = from_locale ? settings_from_locale(input) : settings_as_given(input);
    std::string const time = runtime::format_time(settings, when);
    std::string const date = runtime::format_date(settings, when);
    // Only the time must have text: settings_as_given may leave the date pattern empty, so the
    // date is formatted just to exercise the code.
    if (time.empty())
        __builtin_trap();
    (void)date;
    return 0;
}
