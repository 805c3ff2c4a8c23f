#include "ui/x11/FontResources.h"

#include "ui/Types.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace ui::x11 {

namespace {

constexpr char const* program = "Xft";

// A truth value: yes, true, on or 1; no, false, off or 0 (by the first
// letters, in either case).
std::optional<bool> read_bool(Display* display, char const* option)
{
    // The string belongs to Xlib and must not be freed.
    char const* value = XGetDefault(display, program, option);
    if (!value)
        return std::nullopt;
    switch (value[0]) {
    case 'y': case 'Y': case 't': case 'T': case '1':
        return true;
    case 'n': case 'N': case 'f': case 'F': case '0':
        return false;
    // The second letter tells "on" from "off"; a lone "o" counts as unset.
    case 'o': case 'O':
        if (value[1] == 'n' || value[1] == 'N')
            return true;
        if (value[1] == 'f' || value[1] == 'F')
            return false;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// A fontconfig constant by its name (rgb, hintslight, lcddefault...) or a number.
std::optional<int> read_integer(Display* display, char const* option)
{
    char const* value = XGetDefault(display, program, option);
    if (!value || !*value)
        return std::nullopt;
    int constant = 0;
    // Names are tried first, so "hintslight" gives 1; other text must start with a decimal number.
    if (FcNameConstant(reinterpret_cast<FcChar8 const*>(value), &constant))
        return constant;
    char* end = nullptr;
    auto const number = std::strtol(value, &end, 10);
    // No digits were read. Trailing text is tolerated: "2x" gives 2.
    if (end == value)
        return std::nullopt;
    return static_cast<int>(number);
}

// Xft.dpi: a positive number, within the resolutions a screen is laid out
// for (a mistyped 9600 is taken as the highest).
std::optional<double> read_resolution(Display* display)
{
    char const* value = XGetDefault(display, program, "dpi");
    if (!value)
        return std::nullopt;
    char* end = nullptr;
    auto const number = std::strtod(value, &end);
    if (end == value || !(number > 0))
        return std::nullopt;
    return std::clamp(number, double { lowest_pixels_per_inch }, double { highest_pixels_per_inch });
}

}

paint::FontSettings font_resources(Display* display)
{
    return {
        .dots_per_inch = read_resolution(display),
        .antialias = read_bool(display, "antialias"),
        .hinting = read_bool(display, "hinting"),
        .hint_style = read_integer(display, "hintstyle"),
        .rgba = read_integer(display, "rgba"),
        .lcd_filter = read_integer(display, "lcdfilter"),
    };
}

}
