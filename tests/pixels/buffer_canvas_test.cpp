// The canvas a window paints through into a buffer: logical coordinates
// drawn at the output's scale, fills and pictures as blocks of scale ×
// scale pixels (at a fractional scale, between their edges' nearest
// pixels), text at scale times its size, everything clipped to the buffer,
// and rows `stride` pixels apart.

#include "ui/paint/BufferCanvas.h"
#include "ui/paint/TextRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using ui::paint::BufferCanvas;
using ui::paint::PixelBuffer;
using ui::paint::TextRenderer;

constexpr std::uint32_t untouched = 0x12345678;
constexpr ui::Color red { 255, 0, 0 };
constexpr std::uint32_t red_pixel = 0xffff0000;

// A buffer whose rows are wider than the picture, with guard pixels after
// each row's end and after the last row.
struct Buffer {
    static constexpr int margin = 3;
    int width;
    int height;
    std::vector<std::uint32_t> memory;
    PixelBuffer pixels;
    Buffer(int w, int h)
        : width(w)
        , height(h)
        , memory(static_cast<std::size_t>((w + margin) * (h + 1)), untouched)
        , pixels { memory.data(), w, h, w + margin }
    {
    }
    std::uint32_t at(int x, int y) const { return pixels.at(x, y); }
    // The guard pixels are as they were.
    bool guards_intact() const
    {
        for (int y = 0; y <= height; ++y)
            for (int x = y < height ? width : 0; x < width + margin; ++x)
                if (memory[static_cast<std::size_t>(y * (width + margin) + x)] != untouched)
                    return false;
        return true;
    }
    // The pixels of a colour inside the buffer.
    int count(std::uint32_t pixel) const
    {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                n += at(x, y) == pixel;
        return n;
    }
};

TEST(BufferCanvas, FillsCoverScaleTimesTheArea)
{
    TextRenderer text;
    for (int const scale : { 1, 2, 3 }) {
        Buffer buffer(20 * scale, 10 * scale);
        BufferCanvas canvas(buffer.pixels, scale, text);
        canvas.fill({ 2, 3, 4, 5 }, red);
        SCOPED_TRACE(scale);
        EXPECT_EQ(buffer.count(red_pixel), 4 * 5 * scale * scale);
        EXPECT_EQ(buffer.at(2 * scale, 3 * scale), red_pixel);
        EXPECT_EQ(buffer.at(6 * scale - 1, 8 * scale - 1), red_pixel);
        EXPECT_NE(buffer.at(6 * scale, 8 * scale - 1), red_pixel);
        EXPECT_NE(buffer.at(2 * scale - 1, 3 * scale), red_pixel);
        EXPECT_TRUE(buffer.guards_intact());
    }
}

TEST(BufferCanvas, FillsPastTheEdgesAreClipped)
{
    TextRenderer text;
    Buffer buffer(20, 10);
    BufferCanvas canvas(buffer.pixels, 2, text);
    canvas.fill({ -3, -3, 100, 100 }, red);
    EXPECT_EQ(buffer.count(red_pixel), 20 * 10);
    EXPECT_TRUE(buffer.guards_intact());
    canvas.fill({ 9, 4, 5, 5 }, { 0, 0, 255 }); // from (18, 8) at scale 2
    EXPECT_EQ(buffer.count(0xff0000ff), 2 * 2);
    EXPECT_TRUE(buffer.guards_intact());
}

TEST(BufferCanvas, PicturesAreBlocksOfScaleByScalePixels)
{
    TextRenderer text;
    ui::Picture const picture { 3, 2, { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 } } };
    for (int const scale : { 1, 2 }) {
        Buffer buffer(10 * scale, 6 * scale);
        BufferCanvas canvas(buffer.pixels, scale, text);
        canvas.draw_picture({ 4, 1 }, picture);
        SCOPED_TRACE(scale);
        for (int y = 0; y < 2 * scale; ++y)
            for (int x = 0; x < 3 * scale; ++x) {
                auto const colour = picture.pixels[static_cast<std::size_t>((y / scale) * 3 + x / scale)];
                EXPECT_EQ(buffer.at(4 * scale + x, scale + y), ui::paint::opaque_pixel(colour)) << x << "," << y;
            }
        EXPECT_EQ(buffer.at(4 * scale - 1, scale), untouched);
        EXPECT_EQ(buffer.at(7 * scale, scale), untouched);
        EXPECT_EQ(buffer.at(4 * scale, 3 * scale), untouched);
        EXPECT_TRUE(buffer.guards_intact());
    }
    // Half off the buffer: what lies inside is drawn, nothing outside.
    Buffer edge(4, 4);
    BufferCanvas canvas(edge.pixels, 2, text);
    canvas.draw_picture({ 1, -1 }, picture);
    EXPECT_EQ(edge.at(2, 0), ui::paint::opaque_pixel({ 1, 2, 3 }));
    EXPECT_EQ(edge.at(3, 1), ui::paint::opaque_pixel({ 1, 2, 3 }));
    EXPECT_TRUE(edge.guards_intact());
}

// A picture with runs of one colour (as the clock's background is) covers,
// at whole and fractional scales, exactly the device pixels between each of
// its pixels' nearest edges: no run falls short of its last pixel, none runs
// into the next colour or past the picture.
TEST(BufferCanvas, PicturesWithRunsOfOneColourCoverEachPixelsOwnArea)
{
    TextRenderer text;
    constexpr ui::Color green { 0, 255, 0 };
    constexpr ui::Color blue { 0, 0, 255 };
    ui::Picture const picture { 5, 3,
        { red, red, green, red, red,      //
            blue, blue, blue, blue, blue, //
            green, red, red, red, green } };
    ui::Point const at { 3, 1 };
    for (int const numerator : { 120, 180, 240, 150 }) {
        auto const scale = ui::paint::DeviceScale::in_120ths(numerator);
        SCOPED_TRACE(numerator);
        Buffer buffer(scale.pixels(10), scale.pixels(6));
        BufferCanvas canvas(buffer.pixels, scale, text);
        canvas.draw_picture(at, picture);
        int painted = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                auto const area = scale.pixels(ui::Rect { at.x + x, at.y + y, 1, 1 });
                auto const colour = ui::paint::opaque_pixel(picture.pixels[static_cast<std::size_t>(y * picture.width + x)]);
                for (int dy = area.top; dy < area.bottom(); ++dy)
                    for (int dx = area.left; dx < area.right(); ++dx)
                        EXPECT_EQ(buffer.at(dx, dy), colour) << x << "," << y << " at " << dx << "," << dy;
                painted += area.width * area.height;
            }
        EXPECT_EQ(buffer.count(untouched), buffer.width * buffer.height - painted);
        EXPECT_TRUE(buffer.guards_intact());
    }
}

// A canvas made for an area of the window (a repaint of what changed)
// draws what a canvas for the whole window draws inside that area, at whole
// and fractional scales, and leaves every pixel outside it as it was.
TEST(BufferCanvas, ACanvasForAnAreaDrawsInsideItAlone)
{
    TextRenderer text;
    ui::Picture const picture { 3, 2, { red, red, { 0, 255, 0 }, { 0, 0, 255 }, { 0, 0, 255 }, red } };
    ui::Font const font { "MS Sans Serif", -11, { 0, 0, 0 } };
    auto const draw = [&](BufferCanvas& canvas) {
        canvas.fill({ 0, 0, 40, 16 }, { 255, 255, 255 });
        canvas.draw_picture({ 2, 3 }, picture);
        canvas.draw_text({ 1, 2 }, font, "Contando");
    };
    ui::Rect const area { 3, 4, 20, 7 }; // through the picture and the text
    for (int const numerator : { 120, 180, 240 }) {
        auto const scale = ui::paint::DeviceScale::in_120ths(numerator);
        SCOPED_TRACE(numerator);
        Buffer whole(scale.pixels(40), scale.pixels(16));
        BufferCanvas whole_canvas(whole.pixels, scale, text);
        draw(whole_canvas);
        Buffer part(whole.width, whole.height);
        BufferCanvas part_canvas(part.pixels, scale, text, area);
        draw(part_canvas);
        auto const inside = scale.pixels(area);
        int drawn = 0;
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x) {
                bool const in = x >= inside.left && x < inside.right() && y >= inside.top && y < inside.bottom();
                EXPECT_EQ(part.at(x, y), in ? whole.at(x, y) : untouched) << x << "," << y;
                drawn += in && part.at(x, y) != 0xffffffffu;
            }
        EXPECT_GT(drawn, 0); // the area holds more than the background
        EXPECT_TRUE(part.guards_intact());
    }
}

TEST(BufferCanvas, TextIsTheFontAtScaleTimesItsSizeInItsColour)
{
    TextRenderer text;
    ui::Font const font { "MS Sans Serif", -11, { 0, 0, 255 } };
    Buffer through_canvas(80, 40);
    BufferCanvas canvas(through_canvas.pixels, 2, text);
    canvas.fill({ 0, 0, 40, 20 }, { 255, 255, 255 });
    canvas.draw_text({ 3, 2 }, font, "Contando");

    Buffer direct(80, 40);
    ui::paint::fill(direct.pixels, direct.pixels.bounds(), { 255, 255, 255 });
    auto const face = text.typeface(font, 1);
    text.draw(direct.pixels, direct.pixels.bounds(), { 6, 4 }, { face.family, 2 * face.pixel_size }, font.color, "Contando");
    EXPECT_EQ(through_canvas.memory, direct.memory);
    // Blue over white: red and green fall together, blue stays full.
    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            auto const pixel = through_canvas.at(x, y);
            ink += pixel != 0xffffffff;
            EXPECT_EQ(pixel & 0xff, 0xffu);
            EXPECT_EQ(pixel >> 16 & 0xff, pixel >> 8 & 0xff);
        }
    EXPECT_GT(ink, 40);
    EXPECT_TRUE(through_canvas.guards_intact());
}

TEST(BufferCanvas, FractionalScaleFillsFromEdgeToEdgeWithoutGapOrOverlap)
{
    TextRenderer text;
    auto const one_and_a_half = ui::paint::DeviceScale::in_120ths(180);
    Buffer buffer(30, 6); // 20 x 4 logical pixels
    BufferCanvas canvas(buffer.pixels, one_and_a_half, text);
    // Logical pixels 0 to 20 one by one, alternately red and blue: edges at
    // 0, 1.5, 3, 4.5 ... land on 0, 2, 3, 5 ... (halves away from zero), so
    // red ones are two pixels wide and blue ones one. Rows 1 to 3 run from
    // 1.5 to 4.5: pixels 2 to 4. Filled from the right: one that ran past
    // its right edge would show over its right-hand neighbour.
    constexpr ui::Color blue { 0, 0, 255 };
    for (int x = 19; x >= 0; --x)
        canvas.fill({ x, 1, 1, 2 }, x % 2 ? blue : red);
    for (int x = 0; x < 30; ++x) {
        SCOPED_TRACE(x);
        for (int y = 2; y <= 4; ++y)
            EXPECT_EQ(buffer.at(x, y), x % 3 == 2 ? 0xff0000ffu : red_pixel);
        EXPECT_EQ(buffer.at(x, 1), untouched);
        EXPECT_EQ(buffer.at(x, 5), untouched);
    }
    EXPECT_EQ(buffer.count(red_pixel) + buffer.count(0xff0000ff), 30 * 3);
    EXPECT_TRUE(buffer.guards_intact());
}

TEST(BufferCanvas, FractionalScaleDrawsTheTextAtItsScaledSize)
{
    TextRenderer text;
    ui::Font const font { "MS Sans Serif", -11, { 0, 0, 0 } };
    auto const one_and_a_half = ui::paint::DeviceScale::in_120ths(180);
    Buffer through_canvas(120, 40);
    BufferCanvas canvas(through_canvas.pixels, one_and_a_half, text);
    canvas.fill({ 0, 0, 80, 27 }, { 255, 255, 255 });
    canvas.draw_text({ 3, 3 }, font, "Contando");

    // The typeface at 1.5 times its size, from (4.5, 4.5) rounded: its own
    // glyphs, not those of another size stretched.
    Buffer direct(120, 40);
    ui::paint::fill(direct.pixels, direct.pixels.bounds(), { 255, 255, 255 });
    auto const face = text.typeface(font, 1);
    text.draw(direct.pixels, direct.pixels.bounds(), { 5, 5 }, { face.family, (3 * face.pixel_size + 1) / 2 }, font.color, "Contando");
    EXPECT_EQ(through_canvas.memory, direct.memory);
    EXPECT_EQ(text.typeface(font, one_and_a_half).pixel_size, (3 * face.pixel_size + 1) / 2);
}

}
