// Laying a colour over pixels through a coverage: each channel its own
// coverage, each product rounded to the nearest as the X server's renderer
// rounds it; a line's coverage summed from its glyphs', saturating; the
// coverage placed where asked and clipped to the buffer.

#include "ui/paint/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using ui::paint::Coverage;
using ui::paint::over;
using ui::paint::PixelBuffer;

constexpr std::uint32_t white = 0xffffffff;
constexpr ui::Color black { 0, 0, 0 };

// value × factor ÷ 255 to the nearest (never halfway: 255 is odd).
std::uint32_t rounded(std::uint32_t value, std::uint32_t factor)
{
    return (2 * value * factor + 255) / 510;
}

struct Pixels {
    std::vector<std::uint32_t> memory;
    PixelBuffer buffer;
    Pixels(int width, int height, std::uint32_t pixel, int stride = 0)
        : memory(static_cast<std::size_t>((stride ? stride : width) * height), pixel)
        , buffer { memory.data(), width, height, stride ? stride : width }
    {
    }
};

TEST(Over, EachChannelIsTheRoundedMixOfColourAndPixel)
{
    // A row a ground, a column a coverage.
    constexpr int grounds = 52; // 0, 5, ... 255
    Pixels pixels(256, grounds, 0);
    Coverage coverage({ 256, grounds }, false);
    for (int row = 0; row < grounds; ++row) {
        auto const ground = static_cast<std::uint32_t>(5 * row);
        for (int column = 0; column < 256; ++column) {
            pixels.buffer.at(column, row) = 0xff000000 | ground << 16 | (255 - ground) << 8 | ground / 2;
            coverage.set(column, row, static_cast<std::uint8_t>(column));
        }
    }
    over(pixels.buffer, { 0, 0 }, { 200, 10, 255 }, coverage);
    for (int row = 0; row < grounds; ++row) {
        auto const ground = static_cast<std::uint32_t>(5 * row);
        for (std::uint32_t column = 0; column < 256; ++column) {
            auto const mixed = pixels.buffer.at(static_cast<int>(column), row);
            auto const expect = [&](std::uint32_t source, std::uint32_t under) {
                return rounded(source, column) + rounded(under, 255 - column);
            };
            ASSERT_EQ(mixed >> 16 & 0xff, expect(200, ground)) << ground << " under " << column;
            ASSERT_EQ(mixed >> 8 & 0xff, expect(10, 255 - ground)) << ground << " under " << column;
            ASSERT_EQ(mixed & 0xff, expect(255, ground / 2)) << ground << " under " << column;
            ASSERT_EQ(mixed >> 24, 0xffu); // an opaque pixel stays opaque
        }
    }
}

TEST(Over, SubpixelsTakeTheirOwnChannelsCoverage)
{
    // Black through full red, half green and no blue coverage, on white;
    // and a pixel nothing covers.
    Pixels pixels(2, 1, white);
    pixels.buffer.at(1, 0) = 0xff102030;
    Coverage coverage({ 2, 1 }, true);
    coverage.set(0, 0, 255, 128, 0);
    over(pixels.buffer, { 0, 0 }, black, coverage);
    EXPECT_EQ(pixels.buffer.at(0, 0), 0xff007fffu);
    EXPECT_EQ(pixels.buffer.at(1, 0), 0xff102030u);
    // A grey value in a subpixel area covers the three alike.
    Coverage grey({ 1, 1 }, true);
    grey.set(0, 0, 255);
    over(pixels.buffer, { 1, 0 }, black, grey);
    EXPECT_EQ(pixels.buffer.at(1, 0), 0xff000000u);
}

TEST(Over, GlyphsAddUpSaturatingWhereTheyAreAdded)
{
    // Two glyphs' coverage overlapping in one line: 100 + 120, and
    // 200 + 120 saturating at 255; a glyph half outside the line is cut.
    for (bool const subpixels : { false, true }) {
        SCOPED_TRACE(subpixels);
        Coverage first({ 2, 1 }, subpixels);
        first.set(0, 0, 100);
        first.set(1, 0, 200);
        Coverage second({ 2, 2 }, subpixels);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                second.set(x, y, 120);
        Coverage line({ 3, 1 }, subpixels);
        line.add(first, { 0, 0 });
        line.add(second, { 0, -1 }); // only its lower row falls in the line
        line.add(first, { 2, 0 });   // only its first pixel does
        Pixels pixels(3, 1, white);
        over(pixels.buffer, { 0, 0 }, black, line);
        // Black over white through coverage c leaves 255 - c.
        EXPECT_EQ(pixels.buffer.at(0, 0), 0xff000000u | (255u - 220) * 0x010101);
        EXPECT_EQ(pixels.buffer.at(1, 0), 0xff000000u);
        EXPECT_EQ(pixels.buffer.at(2, 0), 0xff000000u | (255u - 100) * 0x010101);
    }
}

TEST(Over, LiesWhereAskedClippedToTheBuffer)
{
    // A 3 × 3 full coverage at (2, -1) on a 4 × 2 buffer whose rows are 6
    // pixels apart: only (2..3, 0..1) turn black, the rest of memory stays.
    Coverage full({ 3, 3 }, false);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            full.set(x, y, 255);
    constexpr std::uint32_t untouched = 0x12345678;
    Pixels pixels(4, 2, untouched, 6);
    over(pixels.buffer, { 2, -1 }, black, full);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(pixels.memory[static_cast<std::size_t>(y * 6 + x)], x == 2 || x == 3 ? 0xff000000u : untouched) << x << "," << y;
    over(pixels.buffer, { 4, 0 }, black, full); // wholly outside
    over(pixels.buffer, { -3, 0 }, black, full);
    EXPECT_EQ(pixels.memory[0], untouched);
}

// A picture's and a window's sides stay within what X, Xlib and the
// compositors take: at least 1, at most the longest side.
TEST(BoundedPicture, EachSideIsWithinOneAndTheLongest)
{
    struct Case {
        ui::Extent size, bounded;
    };
    Case const cases[] {
        { { 262, 21 }, { 262, 21 } },
        { { ui::paint::longest_side, ui::paint::longest_side }, { ui::paint::longest_side, ui::paint::longest_side } },
        { { 908052, 72783 }, { ui::paint::longest_side, ui::paint::longest_side } },
        { { 0, -5 }, { 1, 1 } },
    };
    for (auto const& c : cases)
        EXPECT_EQ(ui::paint::bounded_picture(c.size), c.bounded) << c.size.width << "x" << c.size.height;
}

}
