// The FreeType settings chosen for a typeface from fontconfig's rules: a
// subpixel filter that is none of FreeType's is its default filter.

#include "ui/paint/FontMatch.h"

#include "font_rule.h"

#include <gtest/gtest.h>

namespace {

TEST(FontMatch, ASubpixelFilterIsOneOfFreeTypes)
{
    struct Case {
        char const* number;
        FT_LcdFilter filter;
    };
    Case const cases[] {
        { "0", FT_LCD_FILTER_NONE },
        { "2", FT_LCD_FILTER_LIGHT },
        { "3", FT_LCD_FILTER_LEGACY1 },
        { "16", FT_LCD_FILTER_LEGACY },
        { "7", FT_LCD_FILTER_DEFAULT },
        { "-1", FT_LCD_FILTER_DEFAULT },
        { "100000", FT_LCD_FILTER_DEFAULT },
    };
    for (auto const& c : cases) {
        FontRule const rule("lcdfilter", "int", c.number);
        auto const choice = ui::paint::match_font({ "sans", 14 });
        ASSERT_TRUE(choice) << c.number;
        EXPECT_EQ(choice->lcd_filter, c.filter) << c.number;
    }
}

}
