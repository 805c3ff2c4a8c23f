/*
 * Asks fontconfig for the font file that serves a typeface and turns the matched pattern's
 * settings into FreeType load flags and a render mode. match_font builds the request, lets the
 * configuration's rules edit it, fills the gaps from the desktop's settings and matches;
 * set_rendering then reads the result. For the request, that order decides who wins: a rule, then
 * the desktop's setting, then the built-in default.
 */
#include "ui/paint/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace ui::paint {

namespace {

// What Xft assumes where no resource says otherwise; a pixel size is always given, so the resolution only feeds
// rules written for point sizes.
constexpr double assumed_dots_per_inch = 96.0;
constexpr double assumed_scale = 1.0;

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

bool has(FcPattern* pattern, char const* object)
{
    FcValue value;
    return FcPatternGet(pattern, object, 0, &value) == FcResultMatch;
}

// The settings Xft adds to a pattern before matching, where the configuration has not set them: the desktop's, else
// its own defaults.
void add_desktop_defaults(FcPattern* pattern, FontSettings const& settings)
{
    // Adding to a pattern appends, so without the check a property set by a rule would end up with
    // two values. If a rule sets slight hinting and the desktop asks for full, slight stays.
    auto const add_bool = [pattern](char const* object, bool value) {
        if (!has(pattern, object))
            FcPatternAddBool(pattern, object, value ? FcTrue : FcFalse);
    };
    auto const add_integer = [pattern](char const* object, int value) {
        if (!has(pattern, object))
            FcPatternAddInteger(pattern, object, value);
    };
    auto const add_double = [pattern](char const* object, double value) {
        if (!has(pattern, object))
            FcPatternAddDouble(pattern, object, value);
    };
    add_bool(FC_ANTIALIAS, settings.antialias.value_or(true));
    add_bool(FC_EMBOLDEN, false);
    add_bool(FC_HINTING, settings.hinting.value_or(true));
    add_integer(FC_HINT_STYLE, settings.hint_style.value_or(FC_HINT_FULL));
    add_bool(FC_AUTOHINT, false);
    add_integer(FC_RGBA, settings.rgba.value_or(FC_RGBA_UNKNOWN));
    add_integer(FC_LCD_FILTER, settings.lcd_filter.value_or(FC_LCD_DEFAULT));
    add_bool(FC_MINSPACE, false);
    add_double(FC_DPI, settings.dots_per_inch.value_or(assumed_dots_per_inch));
    add_double(FC_SCALE, assumed_scale);
    // Comes last because it also fills in hinting and the resolution; run earlier, its values
    // would make the checks above pass over the desktop's settings for them.
    FcDefaultSubstitute(pattern);
}

// Reads the property's first value; one that is missing or of another type gives the fallback.
bool get_bool(FcPattern* pattern, char const* object, bool otherwise)
{
    FcBool value = FcFalse;
    return FcPatternGetBool(pattern, object, 0, &value) == FcResultMatch ? value != FcFalse : otherwise;
}

int get_integer(FcPattern* pattern, char const* object, int otherwise)
{
    int value = 0;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : otherwise;
}

// fontconfig's filter numbers are FreeType's; one that is none of
// FreeType's filters (a mistyped Xft.lcdfilter, a rule's) is the default.
FT_LcdFilter lcd_filter(int number)
{
    switch (number) {
    case FT_LCD_FILTER_NONE:
    case FT_LCD_FILTER_DEFAULT:
    case FT_LCD_FILTER_LIGHT:
    case FT_LCD_FILTER_LEGACY1:
    case FT_LCD_FILTER_LEGACY:
        return static_cast<FT_LcdFilter>(number);
    default:
        return FT_LCD_FILTER_DEFAULT;
    }
}

// How glyphs are loaded and rendered for the matched pattern's settings.
void set_rendering(FcPattern* match, FontChoice& choice)
{
    bool const antialias = get_bool(match, FC_ANTIALIAS, true);
    bool const hinting = get_bool(match, FC_HINTING, true);
    int const hint_style = get_integer(match, FC_HINT_STYLE, FC_HINT_FULL);
    bool const bitmaps = get_bool(match, FC_EMBEDDED_BITMAP, false);

    int const rgba = get_integer(match, FC_RGBA, FC_RGBA_UNKNOWN);
    bool const horizontal_subpixels = rgba == FC_RGBA_RGB || rgba == FC_RGBA_BGR;
    bool const vertical_subpixels = rgba == FC_RGBA_VRGB || rgba == FC_RGBA_VBGR;

    FT_Int32 flags = FT_LOAD_DEFAULT;
    // Antialiased text leaves out a font's embedded bitmaps unless the pattern asks for them; text
    // without antialiasing does not rule them out.
    if (!bitmaps && antialias)
        flags |= FT_LOAD_NO_BITMAP;
    if (!hinting || hint_style == FC_HINT_NONE)
        flags |= FT_LOAD_NO_HINTING;
    // Only one target may be set, as targets are values of one bit field, not separate flags. The
    // first case that holds wins: with slight or medium hinting on an RGB screen, glyphs are
    // hinted for the light target yet still rendered as LCD below, since the render mode doesn't
    // depend on the hint style.
    if (!antialias)
        flags |= FT_LOAD_TARGET_MONO;
    else if (FC_HINT_NONE < hint_style && hint_style < FC_HINT_FULL)
        flags |= FT_LOAD_TARGET_LIGHT;
    else if (horizontal_subpixels)
        flags |= FT_LOAD_TARGET_LCD;
    else if (vertical_subpixels)
        flags |= FT_LOAD_TARGET_LCD_V;
    if (get_bool(match, FC_VERTICAL_LAYOUT, false))
        flags |= FT_LOAD_VERTICAL_LAYOUT;
    if (get_bool(match, FC_AUTOHINT, false))
        flags |= FT_LOAD_FORCE_AUTOHINT;
    if (!get_bool(match, FC_GLOBAL_ADVANCE, true))
        flags |= FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
    choice.load_flags = flags;
    if (!antialias)
        choice.render_mode = FT_RENDER_MODE_MONO;
    else if (horizontal_subpixels)
        choice.render_mode = FT_RENDER_MODE_LCD;
    else if (vertical_subpixels)
        choice.render_mode = FT_RENDER_MODE_LCD_V;
    else
        choice.render_mode = FT_RENDER_MODE_NORMAL;
    // FreeType's LCD modes have no blue-first variant, so the order is handed on beside the mode.
    choice.blue_first = rgba == FC_RGBA_BGR || rgba == FC_RGBA_VBGR;
    choice.lcd_filter = lcd_filter(get_integer(match, FC_LCD_FILTER, FC_LCD_DEFAULT));
    choice.embolden = get_bool(match, FC_EMBOLDEN, false);
}

}

std::optional<FontChoice> match_font(Typeface const& typeface, FontSettings const& settings)
{
    Pattern pattern { FcPatternCreate() };
    if (!pattern)
        return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<FcChar8 const*>(typeface.family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_MEDIUM);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, typeface.pixel_size);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    add_desktop_defaults(pattern.get(), settings);
    FcResult result = FcResultNoMatch;
    // The match holds the request's settings merged with the font's own, with the rules for
    // matched fonts applied, which is why the rendering settings are read from it and not from the
    // request.
    Pattern match { FcFontMatch(nullptr, pattern.get(), &result) };
    if (!match)
        return std::nullopt;

    FontChoice choice;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        return std::nullopt;
    choice.file = reinterpret_cast<char const*>(file);
    // One file can hold several faces, as a font collection does; a missing index means the first.
    choice.index = get_integer(match.get(), FC_INDEX, 0);
    // A font with fixed sizes can answer with another size than the one asked for, so the match's
    // own size comes first.
    if (FcPatternGetDouble(match.get(), FC_PIXEL_SIZE, 0, &choice.pixel_size) != FcResultMatch)
        choice.pixel_size = typeface.pixel_size;
    set_rendering(match.get(), choice);
    return choice;
}

}
