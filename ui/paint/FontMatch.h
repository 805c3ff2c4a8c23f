#pragma once
// The font file and the FreeType settings for a typeface, chosen as the X
// desktop's font library chooses them from fontconfig with none of its own
// resources set: antialiased, hinted, with subpixels, as fontconfig's
// configuration says (else antialiased, fully hinted, no subpixel order
// known), at 96 dots per inch.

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
    bool minspace { false }; // the line is the glyphs' extent, with no gap
};

// Nothing when fontconfig has no font at all.
std::optional<FontChoice> match_font(Typeface const&);

}
