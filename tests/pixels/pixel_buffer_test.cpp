// Laying a colour over a pixel through a coverage: each channel its own
// coverage, each product rounded to the nearest as the X server's renderer
// rounds it.

#include "ui/paint/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using ui::paint::Coverage;
using ui::paint::over;

// value × factor ÷ 255 to the nearest (never halfway: 255 is odd).
std::uint32_t rounded(std::uint32_t value, std::uint32_t factor)
{
    return (2 * value * factor + 255) / 510;
}

TEST(Over, EachChannelIsTheRoundedMixOfColourAndPixel)
{
    for (std::uint32_t ground = 0; ground < 256; ground += 5) {
        for (std::uint32_t coverage = 0; coverage < 256; ++coverage) {
            std::uint32_t const pixel = 0xff000000 | ground << 16 | (255 - ground) << 8 | ground / 2;
            auto const mixed = over(pixel, { 200, 10, 255 }, Coverage::grey(static_cast<std::uint8_t>(coverage)));
            auto const expect = [&](std::uint32_t source, std::uint32_t under) {
                return rounded(source, coverage) + rounded(under, 255 - coverage);
            };
            ASSERT_EQ(mixed >> 16 & 0xff, expect(200, ground)) << ground << " under " << coverage;
            ASSERT_EQ(mixed >> 8 & 0xff, expect(10, 255 - ground)) << ground << " under " << coverage;
            ASSERT_EQ(mixed & 0xff, expect(255, ground / 2)) << ground << " under " << coverage;
            ASSERT_EQ(mixed >> 24, 0xffu); // an opaque pixel stays opaque
        }
    }
}

TEST(Over, SubpixelsTakeTheirOwnChannelsCoverage)
{
    // Black through full red, half green and no blue coverage, on white.
    auto const mixed = over(0xffffffff, { 0, 0, 0 }, { 255, 128, 0, 128 });
    EXPECT_EQ(mixed, 0xff007fffu);
    EXPECT_EQ(over(0xff102030, { 255, 255, 255 }, {}), 0xff102030u);
}

}
