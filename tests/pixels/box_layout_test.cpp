// A message box's layout: its OK button stays big enough to click however
// few pixels per inch the screen has, and keeps its size at the usual 96.

#include "ui/paint/BoxLayout.h"

#include <gtest/gtest.h>

namespace {

using ui::box_layout::lay_out;

constexpr ui::Extent one_line_of_text { 200, 16 };
constexpr int line_height = 16;

TEST(BoxLayout, TheOkButtonStaysClickableAtAnyResolution)
{
    struct Case {
        int pixels_per_inch, width, height;
    };
    Case const cases[] {
        { 96, 80, 26 },  // as laid out
        { 192, 160, 52 },
        { 48, 40, 13 },  // the lowest a screen is laid out for
        { 24, 40, 13 },  // below it: no smaller
        { 1, 40, 13 },
    };
    for (auto const& c : cases) {
        for (bool const icon : { false, true }) {
            auto const layout = lay_out(c.pixels_per_inch, icon, one_line_of_text, line_height);
            auto const& button = layout.button;
            EXPECT_EQ(button.width, c.width) << c.pixels_per_inch << " pixels per inch";
            EXPECT_EQ(button.height, c.height) << c.pixels_per_inch << " pixels per inch";
            // Inside the box, below the text.
            EXPECT_GE(button.left, 0) << c.pixels_per_inch;
            EXPECT_LE(button.right(), layout.size.width) << c.pixels_per_inch;
            EXPECT_GE(button.top, layout.text.bottom()) << c.pixels_per_inch;
            EXPECT_LE(button.bottom(), layout.size.height) << c.pixels_per_inch;
        }
    }
}

}
