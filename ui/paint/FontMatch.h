#pragma once
// The font file and the FreeType settings for a typeface, chosen from
// fontconfig as Xft, the font library of X programs, chooses them: fontconfig's rules
// for the pattern first, then the desktop's text settings for what those
// left unset, then the library's own defaults (antialiased, fully hinted,
// no subpixel order known, 96 dots per inch) and fontconfig's.

#include "ui/paint/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_LCD_FILTER_H

#include <optional>
#include <string>

namespace ui::paint {

struct FontChoice {
    std::string file;
    int index { 0 };         // the face inside the file
    double pixel_size { 0 }; // as matched (a configuration may change it)
    FT_Int32 load_flags { FT_LOAD_DEFAULT };
    FT_Render_Mode render_mode { FT_RENDER_MODE_NORMAL };
    bool blue_first { false };                         // subpixels in the order blue, green, red
    FT_LcdFilter lcd_filter { FT_LCD_FILTER_DEFAULT }; // for subpixel rendering
    bool embolden { false };
};

// The text settings a desktop publishes for its programs (on X11, the Xft
// resources); each unset one leaves the choice to fontconfig's rules and
// the defaults. Values in fontconfig's own terms (FC_HINT_*, FC_RGBA_*,
// FC_LCD_*).
struct FontSettings {
    std::optional<double> dots_per_inch;
    std::optional<bool> antialias;
    std::optional<bool> hinting;
    std::optional<int> hint_style;
    std::optional<int> rgba;
    std::optional<int> lcd_filter;
    bool operator==(FontSettings const&) const = default;
};

// Nothing when fontconfig has no font at all.
std::optional<FontChoice> match_font(Typeface const&, FontSettings const& = {});

}
