// Text through fontconfig and FreeType: measured as the X desktop measures
// the strip's font, drawn in the font's colour, sharp at twice the scale,
// clipped to where it is asked to stay.

#include "ui/paint/TextRenderer.h"

#include "font_rule.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using ui::paint::PixelBuffer;
using ui::paint::TextRenderer;

// The strip's font, as the form stores it.
ui::Font const strip_font { "MS Sans Serif", -11, { 0, 0, 0 } };
constexpr std::uint32_t white = 0xffffffff;

struct Canvas {
    std::vector<std::uint32_t> pixels;
    PixelBuffer buffer;
    Canvas(int width, int height)
        : pixels(static_cast<std::size_t>(width * height), white)
        , buffer { pixels.data(), width, height, width }
    {
    }
    // Pixels not white, inside a rectangle.
    int ink(ui::Rect area) const
    {
        int count = 0;
        for (int y = area.top; y < area.bottom(); ++y)
            for (int x = area.left; x < area.right(); ++x)
                count += buffer.at(x, y) != white;
        return count;
    }
};

TEST(TextRenderer, MeasuresTheStripFontAsTheXDesktopDoes)
{
    // The form is laid out for a "0" 13 pixels high; the faces installed
    // for the tests (Liberation Sans standing for the stored face) give it.
    TextRenderer text;
    EXPECT_EQ(text.measure(strip_font, "0").height, 13);
    auto const digit = text.measure(strip_font, "0").width;
    EXPECT_GT(digit, 0);
    EXPECT_EQ(text.measure(strip_font, "00000").width, 5 * digit);
    EXPECT_EQ(text.measure(strip_font, "").width, 0);
    EXPECT_EQ(text.measure(strip_font, "").height, 13);
}

TEST(TextRenderer, DrawsInTheFontsColourAtTheTopOfTheLine)
{
    TextRenderer text;
    Canvas canvas(60, 20);
    auto const face = text.typeface(strip_font, 1);
    text.draw(canvas.buffer, canvas.buffer.bounds(), { 2, 3 }, face, { 255, 0, 0 }, "HH");
    // The most covered pixel is nearly the colour itself; nothing above the
    // line's top or left of its start.
    auto const darkest = *std::min_element(canvas.pixels.begin(), canvas.pixels.end(),
        [](std::uint32_t a, std::uint32_t b) { return (a & 0xff) < (b & 0xff); });
    EXPECT_LT(darkest & 0xff, 0x20u);
    EXPECT_EQ(canvas.ink({ 0, 0, 60, 3 }), 0);
    EXPECT_EQ(canvas.ink({ 0, 0, 2, 20 }), 0);
    for (auto const pixel : canvas.pixels) {
        // Red over white: green and blue fall together, red stays full.
        EXPECT_EQ(pixel >> 16 & 0xff, 0xffu);
        EXPECT_EQ(pixel >> 8 & 0xff, pixel & 0xff);
    }
}

TEST(TextRenderer, StaysInsideItsClip)
{
    TextRenderer text;
    Canvas canvas(60, 20);
    auto const face = text.typeface(strip_font, 1);
    ui::Rect const clip { 5, 0, 10, 20 };
    text.draw(canvas.buffer, clip, { 0, 0 }, face, {}, "MMMMMM");
    EXPECT_GT(canvas.ink(clip), 0);
    EXPECT_EQ(canvas.ink({ 0, 0, 5, 20 }) + canvas.ink({ 15, 0, 45, 20 }), 0);
    // Past the buffer's edges: no write outside it (the sanitised build
    // catches one), and what lies inside still drawn.
    Canvas edge(8, 6);
    text.draw(edge.buffer, { -100, -100, 400, 400 }, { -3, -4 }, face, {}, "MMMMMM");
    EXPECT_GT(edge.ink(edge.buffer.bounds()), 0);
}

TEST(TextRenderer, ScaleTwoIsTheFontAtTwiceTheSizeNotBlocks)
{
    TextRenderer text;
    auto const one = text.typeface(strip_font, 1);
    auto const two = text.typeface(strip_font, 2);
    EXPECT_EQ(two.family, one.family);
    EXPECT_EQ(two.pixel_size, 2 * one.pixel_size);
    auto const single = text.measure(one, "Contando...");
    auto const twice = text.measure(two, "Contando...");
    EXPECT_NEAR(twice.width, 2 * single.width, 2 + single.width / 10);
    EXPECT_NEAR(twice.height, 2 * single.height, 2);

    // Drawn sharp: not every 2 x 2 block is one colour, as it would be for
    // the small text blown up.
    Canvas canvas(2 * single.width + 4, 2 * single.height);
    text.draw(canvas.buffer, canvas.buffer.bounds(), { 0, 0 }, two, {}, "Contando...");
    int mixed_blocks = 0;
    for (int y = 0; y + 1 < canvas.buffer.height; y += 2)
        for (int x = 0; x + 1 < canvas.buffer.width; x += 2) {
            auto const corner = canvas.buffer.at(x, y);
            mixed_blocks += canvas.buffer.at(x + 1, y) != corner || canvas.buffer.at(x, y + 1) != corner
                || canvas.buffer.at(x + 1, y + 1) != corner;
        }
    EXPECT_GT(mixed_blocks, 20);
}

TEST(TextRenderer, ALineOfMoreCharactersThanItKeepsMeasuresAndDrawsAsItsParts)
{
    // Over two hundred different characters: the glyph store empties
    // before the line, never while it is laid out.
    TextRenderer text;
    auto const face = text.typeface(strip_font, 1);
    std::string line;
    int parts = 0;
    for (char32_t c = 0x21; c < 0x7f; ++c)
        line += static_cast<char>(c);
    for (char32_t c = 0xc0; c < 0x180; ++c) {
        line += static_cast<char>(0xc0 | (c >> 6));
        line += static_cast<char>(0x80 | (c & 0x3f));
    }
    for (std::size_t at = 0; at < line.size();) {
        auto const length = static_cast<unsigned char>(line[at]) < 0x80 ? 1u : 2u;
        parts += text.measure(face, std::string_view(line).substr(at, length)).width;
        at += length;
    }
    EXPECT_EQ(text.measure(face, line).width, parts);
    Canvas first(parts + 20, 20);
    Canvas second(parts + 20, 20);
    text.draw(first.buffer, first.buffer.bounds(), { 2, 2 }, face, {}, line);
    text.draw(second.buffer, second.buffer.bounds(), { 2, 2 }, face, {}, line);
    EXPECT_EQ(first.pixels, second.pixels);
    EXPECT_GT(first.ink(first.buffer.bounds()), parts);
}

TEST(TextRenderer, DrawsTheSameOnceFontconfigIsLetGoAndChoosesAgainAfter)
{
    Canvas chosen_fresh(120, 40);
    {
        TextRenderer fresh;
        fresh.draw(chosen_fresh.buffer, chosen_fresh.buffer.bounds(), { 2, 2 }, fresh.typeface(strip_font, 2), {}, "0:42");
    }
    // The last renderer: the sanitised build's leak checker tells whether the
    // configuration it loads again is let go at its end too.
    TextRenderer text;
    auto const face = text.typeface(strip_font, 1);
    Canvas before(60, 20);
    text.draw(before.buffer, before.buffer.bounds(), { 2, 2 }, face, {}, "0:42");
    text.release_font_configuration();
    text.release_font_configuration();
    Canvas after(60, 20);
    text.draw(after.buffer, after.buffer.bounds(), { 2, 2 }, face, {}, "0:42");
    EXPECT_EQ(after.pixels, before.pixels);
    EXPECT_GT(after.ink(after.buffer.bounds()), 0);

    // A typeface not chosen before, as a new scale asks for.
    Canvas chosen_again(120, 40);
    text.draw(chosen_again.buffer, chosen_again.buffer.bounds(), { 2, 2 }, text.typeface(strip_font, 2), {}, "0:42");
    EXPECT_EQ(chosen_again.pixels, chosen_fresh.pixels);
    EXPECT_GT(chosen_again.ink(chosen_again.buffer.bounds()), 0);
}

// While alive, fontconfig knows no font at all; the system's configuration
// is loaded again by the next use after it.
class NoFonts {
public:
    NoFonts()
    {
        auto* empty = FcConfigCreate();
        FcConfigSetCurrent(empty);
        FcConfigDestroy(empty);
    }
    ~NoFonts() { FcFini(); }
    NoFonts(NoFonts const&) = delete;
    NoFonts& operator=(NoFonts const&) = delete;
};

TEST(TextRenderer, WithNoFontTheTextIsLeftOutAndNothingFails)
{
    NoFonts const none;
    TextRenderer text;
    testing::internal::CaptureStderr();
    EXPECT_EQ(text.measure(strip_font, "Contando..."), (ui::Extent { 0, 11 }));
    Canvas canvas(40, 20);
    text.draw(canvas.buffer, canvas.buffer.bounds(), { 0, 0 }, text.typeface(strip_font, 2), {}, "Contando...");
    EXPECT_EQ(canvas.ink(canvas.buffer.bounds()), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("text is left out"), std::string::npos);
}

}

// A size fontconfig's rules set that FreeType does not take or no text is
// drawn at (past FreeType's 65,535, or past what a double converts to) is a
// font that failed: its text is left out, its line as high as the size
// asked for. An ordinary size is drawn.
TEST(TextRenderer, ASizeARuleSetsOutsideTheSizesTextIsDrawnAtIsAFontThatFailed)
{
    struct Case {
        char const* pixel_size;
        bool drawn;
    };
    Case const cases[] { { "1e300", false }, { "100000", false }, { "0.001", false }, { "-5", false }, { "11", true } };
    for (auto const& c : cases) {
        FontRule const rule("pixelsize", "double", c.pixel_size);
        TextRenderer text;
        testing::internal::CaptureStderr();
        auto const extent = text.measure(strip_font, "Contando...");
        auto const said = testing::internal::GetCapturedStderr();
        auto const face = text.typeface(strip_font, 1);
        EXPECT_EQ(face.pixel_size, 11) << c.pixel_size;
        if (c.drawn) {
            EXPECT_GT(extent.width, 0) << c.pixel_size;
            EXPECT_EQ(extent.height, text.metrics(face).height()) << c.pixel_size;
        } else {
            EXPECT_EQ(extent, (ui::Extent { 0, 11 })) << c.pixel_size;
            EXPECT_NE(said.find("text is left out"), std::string::npos) << c.pixel_size;
        }
    }
}

// A copy of DejaVu Sans whose line is 16 ems high (its hhea ascender set to
// 32767 units of its 2048 an em), as a corrupt font may have it.
std::filesystem::path font_of_huge_ascent(std::filesystem::path const& folder)
{
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::vector<char> font { std::istreambuf_iterator<char>(in), {} };
    auto const word = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(font.at(at))) << 8 | static_cast<unsigned char>(font.at(at + 1)); };
    constexpr std::size_t tables_count_at = 4, first_record_at = 12, record_size = 16, offset_in_record = 8, ascender_in_hhea = 4;
    for (std::size_t i = 0; i < word(tables_count_at); ++i) {
        auto const record = first_record_at + i * record_size;
        if (std::string(&font.at(record), 4) != "hhea")
            continue;
        auto const hhea = std::size_t { word(record + offset_in_record) } << 16 | word(record + offset_in_record + 2);
        font.at(hhea + ascender_in_hhea) = 0x7f;
        font.at(hhea + ascender_in_hhea + 1) = static_cast<char>(0xff);
    }
    std::filesystem::create_directories(folder);
    auto const path = folder / "HugeAscent.ttf";
    std::ofstream(path, std::ios::binary).write(font.data(), static_cast<std::streamsize>(font.size()));
    return path;
}

TEST(TextRenderer, AFontWhoseLineIsManyTimesItsSizeIsAFontThatFailed)
{
    auto const folder = std::filesystem::path(testing::TempDir()) / "huge-ascent";
    font_of_huge_ascent(folder);
    FontRule const rule("family", "string", "DejaVu Sans",
        "<dir>" + folder.string() + "</dir><cachedir>" + (folder / "cache").string() + "</cachedir>");
    TextRenderer text;
    testing::internal::CaptureStderr();
    EXPECT_EQ(text.measure(strip_font, "Contando..."), (ui::Extent { 0, 11 }));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("text is left out"), std::string::npos);
    std::filesystem::remove_all(folder);
}
