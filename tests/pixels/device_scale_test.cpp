// Device pixels per logical pixel, whole or in 120ths: lengths multiplied
// exactly at a whole scale, rounded to the nearest pixel (halves away from
// zero) at a fractional one, and areas side by side still side by side.

#include "ui/paint/DeviceScale.h"

#include <gtest/gtest.h>

namespace {

using ui::paint::DeviceScale;

TEST(DeviceScale, LengthsAreTheNearestDevicePixels)
{
    struct Case {
        DeviceScale scale;
        int logical;
        int device;
    };
    Case const cases[] {
        { 1, 262, 262 },
        { 2, 262, 524 },
        { 3, -5, -15 },
        { DeviceScale::in_120ths(240), 21, 42 }, // 2 in 120ths is 2
        { DeviceScale::in_120ths(180), 262, 393 },
        { DeviceScale::in_120ths(180), 21, 32 }, // 31.5: away from zero
        { DeviceScale::in_120ths(180), -21, -32 },
        { DeviceScale::in_120ths(150), 21, 26 }, // 26.25
        { DeviceScale::in_120ths(150), 3, 4 },   // 3.75
        { DeviceScale::in_120ths(125), 10, 10 }, // 10.4
        { DeviceScale::in_120ths(0), 7, 7 },     // none told: 1
        { 0, 7, 7 },
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.scale.pixels(c.logical), c.device) << c.scale.numerator() << "/120 of " << c.logical;
}

TEST(DeviceScale, AreasSideBySideShareTheirEdge)
{
    for (int const numerator : { 120, 144, 150, 180, 210, 240, 300 }) {
        auto const scale = DeviceScale::in_120ths(numerator);
        SCOPED_TRACE(numerator);
        for (int left = -4; left < 30; ++left) {
            auto const one = scale.pixels(ui::Rect { left, left, 3, 1 });
            auto const next = scale.pixels(ui::Rect { left + 3, left + 1, 2, 5 });
            EXPECT_EQ(one.right(), next.left);
            EXPECT_EQ(one.bottom(), next.top);
            EXPECT_GE(one.width, 3 * numerator / 120);
            EXPECT_LE(one.width, 3 * numerator / 120 + 1);
        }
    }
    // At a whole scale every length is simply multiplied.
    EXPECT_EQ(DeviceScale(2).pixels(ui::Rect { 3, 5, 7, 9 }), (ui::Rect { 6, 10, 14, 18 }));
}

TEST(DeviceScale, WholeScalesAndTheWholeScaleAbove)
{
    EXPECT_TRUE(DeviceScale(2).whole());
    EXPECT_TRUE(DeviceScale::in_120ths(360).whole());
    EXPECT_FALSE(DeviceScale::in_120ths(180).whole());
    EXPECT_EQ(DeviceScale::in_120ths(180).rounded_up(), 2);
    EXPECT_EQ(DeviceScale::in_120ths(121).rounded_up(), 2);
    EXPECT_EQ(DeviceScale::in_120ths(240).rounded_up(), 2);
    EXPECT_EQ(DeviceScale(1).rounded_up(), 1);
}

}
