#include "ui/paint/TextRenderer.h"

#include "runtime/posix/StackPages.h"
#include "runtime/posix/ThreadCache.h"
#include "ui/paint/FontFamily.h"
#include "ui/paint/FontMatch.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fcfreetype.h>
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_LCD_FILTER_H

#include <algorithm>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <malloc.h>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ui::paint {

namespace {

// Glyphs kept a typeface: a line that would take the store past this empties
// it first (a line rarely has so many different characters).
constexpr std::size_t kept_glyphs = 128;
// A 26.6 fixed-point value.
constexpr int fraction_bits = 6;
constexpr FT_Pos one = 1 << fraction_bits;

// Masking with -64 clears the six fraction bits and so rounds down for negative values too: -70
// becomes -128, which is -2 pixels. Rounding takes 95 to 64 and 96 to 128.
constexpr FT_Pos floor_26_6(FT_Pos x) { return x & -one; }
constexpr FT_Pos ceil_26_6(FT_Pos x) { return (x + one - 1) & -one; }
constexpr FT_Pos round_26_6(FT_Pos x) { return (x + one / 2) & -one; }
constexpr int whole(FT_Pos x) { return static_cast<int>(x >> fraction_bits); }

// The largest pixel size text is drawn at: well above any the program asks
// for (its largest text, the box's at the highest resolution a screen is
// laid out for, is 140 pixels; 1,120 at an output scale of 8), well below
// the 65,535 FreeType takes, and small enough that a glyph's coverage takes
// a few megabytes at most. A size matched past it (a fontconfig rule may
// set any) is a font that failed.
constexpr double largest_pixel_size = 2048;
// A font whose line is higher than this many times its pixel size (ordinary
// faces' lines are one to two) has metrics that make no sense: a font that
// failed, as is one whose line has no height.
constexpr int tallest_line_in_sizes = 8;

// A line of whole pixels, rounded out, from a size's 26.6 metrics.
bool sensible(FT_Size_Metrics const& sized, double pixel_size)
{
    auto const height = whole(ceil_26_6(sized.ascender) - floor_26_6(sized.descender));
    return height > 0 && height <= tallest_line_in_sizes * pixel_size;
}

// The next character of UTF-8 text; a byte that starts no valid sequence
// stands for itself (Latin-1).
char32_t next_character(std::string_view text, std::size_t& at)
{
    auto const byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Needs `at` to be inside the text. Each path below moves it on by at least one byte, so the
    // loops in measure and draw come to an end.
    auto const lead = byte(at);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2;
        value = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        value = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        value = lead & 0x07;
    }
    // Length is still 0 for a stray continuation byte or a lead of 0xf8 and above; the second test
    // catches a sequence cut off by the end of the text.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return lead;
    }
    for (int i = 1; i < length; ++i) {
        auto const next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xc0) != 0x80) {
            ++at;
            return lead;
        }
        // For example 0xc3 0xa9 gives 3 << 6 | 0x29, which is 0xe9.
        value = value << 6 | (next & 0x3f);
    }
    // The smallest value that needs each length, indexed by length. It refuses overlong forms:
    // 0xc0 0x80 decodes to 0, below 0x80, so 0xc0 is returned by itself. Surrogates and values
    // past 0x10ffff are refused as well.
    constexpr char32_t shortest[] { 0, 0, 0x80, 0x800, 0x10000 };
    if (value < shortest[length] || value > 0x10ffff || (value >= 0xd800 && value < 0xe000)) {
        ++at;
        return lead;
    }
    at += static_cast<std::size_t>(length);
    return value;
}

// One rendered glyph and its coverage.
struct Glyph {
    int advance { 0 };
    int left { 0 }; // from the pen to the bitmap's left edge
    int top { 0 };  // from the baseline up to the bitmap's top edge
    Coverage coverage { {}, false };

    int width() const { return coverage.size().width; }
    int rows() const { return coverage.size().height; }
};

// A glyph placed on a line, with its bitmap's top-left corner.
struct Placed {
    Glyph const* glyph;
    Point at;
};

}

// A typeface as loaded. It owns its size but borrows the face from Library, which may lend it to
// other typefaces; when no font could be loaded both are null and glyphs come out blank.
struct TextRenderer::Loaded {
    Typeface typeface;
    FontChoice choice;
    FT_Face face { nullptr };
    FT_Size size { nullptr };
    LineMetrics metrics;
    std::map<char32_t, Glyph> glyphs;

    ~Loaded()
    {
        if (size)
            FT_Done_Size(size);
    }

    // Makes room for a line's glyphs, which stay in place while it is laid out.
    void make_room(std::string_view text)
    {
        // The byte count is an upper bound on the new glyphs, since a character takes at least one
        // byte. With 100 glyphs kept, a 40-byte line clears the store.
        if (glyphs.size() + text.size() > kept_glyphs)
            glyphs.clear();
    }

    Glyph const& glyph(char32_t character)
    {
        if (auto const found = glyphs.find(character); found != glyphs.end())
            return found->second;
        // References into a std::map survive later insertions, which lets draw hold pointers to
        // earlier glyphs of the line. A glyph that failed to render is stored blank and not tried
        // again.
        return glyphs.emplace(character, render(character)).first->second;
    }

    bool subpixels() const { return choice.render_mode == FT_RENDER_MODE_LCD || choice.render_mode == FT_RENDER_MODE_LCD_V; }

    Glyph render(char32_t character) const
    {
        bool const subpixels = this->subpixels();
        Glyph glyph;
        if (!face)
            return glyph;
        // The face may have been left at another typeface's size by an earlier load or render.
        FT_Activate_Size(size);
        auto const index = FcFreeTypeCharIndex(face, character);
        auto error = FT_Load_Glyph(face, index, choice.load_flags);
        // A font may have nothing but bitmaps for this glyph, so a load that refused them is tried
        // once more with them allowed.
        if (error && (choice.load_flags & FT_LOAD_NO_BITMAP))
            error = FT_Load_Glyph(face, index, choice.load_flags & ~FT_LOAD_NO_BITMAP);
        if (error)
            return glyph;
        auto* slot = face->glyph;
        if (choice.embolden)
            FT_GlyphSlot_Embolden(slot);
        // A glyph loaded as a bitmap needs no rendering; its own pixel mode decides below how it
        // is read.
        if (slot->format != FT_GLYPH_FORMAT_BITMAP) {
            // The filter is a setting of the whole FreeType library, shared by all typefaces, so
            // it is set for this one glyph and switched off again, even when rendering failed.
            if (subpixels)
                FT_Library_SetLcdFilter(slot->library, choice.lcd_filter);
            auto const failed = FT_Render_Glyph(slot, choice.render_mode);
            if (subpixels)
                FT_Library_SetLcdFilter(slot->library, FT_LCD_FILTER_NONE);
            if (failed)
                return glyph;
        }
        // Whole-pixel advances keep the pen on the pixel grid, and measure and draw add up the
        // same numbers. An advance of 480, or 7.5 pixels, becomes 8.
        glyph.advance = whole(round_26_6(slot->advance.x));
        auto const& bitmap = slot->bitmap;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        int width = static_cast<int>(bitmap.width);
        int rows = static_cast<int>(bitmap.rows);
        // Where a pixel's red, green and blue lie in the bitmap, in bytes
        // from the pixel's start (subpixels side by side, or rows apart).
        std::ptrdiff_t subpixel_step = 0;
        // FreeType counts subpixels here: a width of 30 is 10 pixels, and in the vertical mode the
        // rows are three to a pixel.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_LCD) {
            width /= 3;
            subpixel_step = 1;
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_LCD_V) {
            rows /= 3;
            subpixel_step = bitmap.pitch;
        }
        // A typeface's glyphs all have its kind of coverage, so they add up
        // in one line (a greyscale glyph of a subpixel typeface covers its
        // three subpixels alike).
        glyph.coverage = Coverage({ width, rows }, subpixels);
        for (int y = 0; y < rows; ++y) {
            auto const* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch * (bitmap.pixel_mode == FT_PIXEL_MODE_LCD_V ? 3 : 1);
            for (int x = 0; x < width; ++x) {
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                    // One bit a pixel, the leftmost in the highest bit: x = 10 is byte 1, mask
                    // 0x20.
                    glyph.coverage.set(x, y, (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0);
                } else if (subpixel_step) {
                    auto const* pixel = row + (bitmap.pixel_mode == FT_PIXEL_MODE_LCD ? 3 * x : x);
                    // With blue first the outer two subpixels change places and green stays in the
                    // middle.
                    std::uint8_t const red = pixel[choice.blue_first ? 2 * subpixel_step : 0];
                    std::uint8_t const blue = pixel[choice.blue_first ? 0 : 2 * subpixel_step];
                    glyph.coverage.set(x, y, red, pixel[subpixel_step], blue);
                } else {
                    // A bitmap in any other pixel mode gives no coverage, but the glyph keeps its
                    // advance.
                    glyph.coverage.set(x, y, bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ? row[x] : 0);
                }
            }
        }
        return glyph;
    }
};

// Owns the FreeType library, the open faces and the loaded typefaces. The typefaces are held by
// pointer so that the references load returns stay valid when the vector grows.
struct TextRenderer::Library {
    FT_Library freetype { nullptr };
    std::map<std::pair<std::string, int>, FT_Face> faces; // (file, index) -> face
    std::vector<std::unique_ptr<Loaded>> typefaces;
    std::map<std::string, std::string> families; // a form's face name -> installed family

    Library()
    {
        if (FT_Init_FreeType(&freetype))
            throw std::runtime_error("FreeType cannot start");
    }
    ~Library()
    {
        // Sizes belong to their faces, and closing a face frees them, so the typefaces have to
        // release theirs first; the library itself goes last.
        typefaces.clear();
        for (auto& [key, face] : faces)
            FT_Done_Face(face);
        FT_Done_FreeType(freetype);
    }

    FT_Face face(std::string const& file, int index)
    {
        auto const key = std::make_pair(file, index);
        if (auto const found = faces.find(key); found != faces.end())
            return found->second;
        FT_Face face = nullptr;
        // A file that cannot be opened is not remembered, so a later request tries it again.
        if (FT_New_Face(freetype, file.c_str(), index, &face))
            return nullptr;
        faces.emplace(key, face);
        return face;
    }
};

TextRenderer::TextRenderer() : TextRenderer(FontSettings {}) { }

TextRenderer::TextRenderer(FontSettings const& settings)
    : m_library(std::make_unique<Library>())
    , m_settings(std::make_unique<FontSettings const>(settings))
{
}

TextRenderer::~TextRenderer()
{
    release_font_configuration();
}

void TextRenderer::release_font_configuration()
{
    if (!m_configuration_loaded)
        return;
    m_configuration_loaded = false;
    FcFini();
    // The configuration's memory is freed inside malloc's heap: given back
    // to the system, which the freeing alone does not do; and so are the
    // stack's pages its parser wrote.
    runtime::empty_thread_cache();
    malloc_trim(0);
    runtime::release_stack_below_caller();
}

std::string const& TextRenderer::family_for(std::string const& name)
{
    auto& families = m_library->families;
    if (auto const found = families.find(name); found != families.end())
        return found->second;
    m_configuration_loaded = true;
    return families.emplace(name, fontconfig::installed_family(name)).first->second;
}

TextRenderer::Loaded& TextRenderer::load(Typeface const& typeface)
{
    auto& typefaces = m_library->typefaces;
    for (auto& loaded : typefaces) {
        if (loaded->typeface == typeface)
            return *loaded;
    }
    auto loaded = std::make_unique<Loaded>();
    loaded->typeface = typeface;
    m_configuration_loaded = true;
    auto choice = match_font(typeface, *m_settings);
    if (choice) {
        loaded->choice = std::move(*choice);
        loaded->face = m_library->face(loaded->choice.file, loaded->choice.index);
    }
    auto const failed = [&]() -> Loaded& {
        // Without a font the program goes on, its text left out: a line
        // as high as the size asked for (within the sizes text is drawn
        // at), and no glyphs.
        std::fprintf(stderr, "no font to write \"%s\" with: its text is left out\n", typeface.family.c_str());
        loaded->size = nullptr;
        loaded->face = nullptr;
        loaded->metrics = { std::clamp(typeface.pixel_size, 1, static_cast<int>(largest_pixel_size)), 0 };
        typefaces.push_back(std::move(loaded));
        return *typefaces.back();
    };
    auto const pixel_size = loaded->choice.pixel_size;
    if (!loaded->face || !(pixel_size > 0 && pixel_size <= largest_pixel_size) || FT_New_Size(loaded->face, &loaded->size))
        return failed();
    FT_Activate_Size(loaded->size);
    auto const size_26_6 = static_cast<FT_F26Dot6>(pixel_size * one);
    if (FT_Set_Char_Size(loaded->face, size_26_6, size_26_6, 0, 0)) {
        FT_Done_Size(loaded->size);
        return failed();
    }
    auto const& sized = loaded->face->size->metrics;
    if (!sensible(sized, pixel_size)) {
        FT_Done_Size(loaded->size);
        return failed();
    }
    loaded->metrics.ascent = whole(ceil_26_6(sized.ascender));
    loaded->metrics.descent = -whole(floor_26_6(sized.descender));
    typefaces.push_back(std::move(loaded));
    return *typefaces.back();
}

Typeface TextRenderer::typeface(Font const& font, DeviceScale scale)
{
    auto const& family = family_for(font.name);
    // Each size tried here is loaded and kept as a typeface of its own. The height is matched at
    // scale 1 and only the resulting size is scaled.
    auto const size = fontconfig::pixel_size_for_height(font.height, [&](int at) { return metrics({ family, at }).height(); });
    return { family, scale.pixels(size) };
}

Extent TextRenderer::measure(Font const& font, std::string_view text)
{
    return measure(typeface(font, 1), text);
}

LineMetrics TextRenderer::metrics(Typeface const& typeface)
{
    return load(typeface).metrics;
}

Extent TextRenderer::measure(Typeface const& typeface, std::string_view text)
{
    auto& loaded = load(typeface);
    loaded.make_room(text);
    int width = 0;
    for (std::size_t at = 0; at < text.size();)
        width += loaded.glyph(next_character(text, at)).advance;
    return { width, loaded.metrics.height() };
}

void TextRenderer::draw(PixelBuffer const& buffer, Rect clip, Point at, Typeface const& typeface, Color colour, std::string_view text)
{
    auto& loaded = load(typeface);
    loaded.make_room(text);
    // The glyphs' coverage is summed (saturating) into one for the line,
    // which is then laid over the pixels once, as the X server draws a line.
    std::vector<Placed> placed;
    Point pen { at.x, at.y + loaded.metrics.ascent };
    // The bounding box starts as a single point at the pen and grows with each glyph that has
    // pixels; text of spaces alone leaves it empty, and draw returns below.
    int left = pen.x, top = pen.y, right = pen.x, bottom = pen.y;
    for (std::size_t i = 0; i < text.size();) {
        auto const& glyph = loaded.glyph(next_character(text, i));
        // A glyph's top counts upwards while buffer rows count downwards: with the baseline at row
        // 20 and a top of 9, the bitmap starts at row 11.
        Point const corner { pen.x + glyph.left, pen.y - glyph.top };
        if (glyph.width() > 0 && glyph.rows() > 0) {
            placed.push_back({ &glyph, corner });
            left = std::min(left, corner.x);
            top = std::min(top, corner.y);
            right = std::max(right, corner.x + glyph.width());
            bottom = std::max(bottom, corner.y + glyph.rows());
        }
        pen.x += glyph.advance;
    }
    // Clipping before the line's coverage is made keeps that coverage as small as the visible
    // part, however long the text.
    auto const area = intersection(intersection({ left, top, right - left, bottom - top }, clip), buffer.bounds());
    if (area.empty())
        return;
    Coverage line({ area.width, area.height }, loaded.subpixels());
    // Corners become relative to the clipped area, so they are negative for a glyph that begins to
    // the left of it or above it.
    for (auto const& [glyph, corner] : placed)
        line.add(glyph->coverage, { corner.x - area.left, corner.y - area.top });
    over(buffer, { area.left, area.top }, colour, line);
}

}
