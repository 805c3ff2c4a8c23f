// Scaling sizes by a ratio, halves rounded away from zero.

#include "ui/Scale.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaleRounded, RoundsToNearestWithHalvesAwayFromZero)
{
    struct Case {
        int value, numerator, denominator, expected;
    };
    Case const cases[] {
        { 262, 13, 13, 262 },  // unchanged at the stored height
        { 262, 14, 13, 282 },  // 282.15
        { 21, 14, 13, 23 },    // 22.6
        { 24, 14, 13, 26 },    // 25.85
        { 13, 3, 2, 20 },      // 19.5 rounds up
        { -13, 3, 2, -20 },    // -19.5 rounds away from zero
        { -11, 120, 96, -14 }, // -13.75
        { -11, 144, 96, -17 }, // -16.5
        { 5, 1, 2, 3 },        // 2.5
        { 0, 7, 3, 0 },
    };
    for (auto const& c : cases)
        EXPECT_EQ(ui::scale_rounded(c.value, c.numerator, c.denominator), c.expected)
            << c.value << "·" << c.numerator << "/" << c.denominator;
}

}
