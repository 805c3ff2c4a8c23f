/*
 * Paints solid rectangles and coverage masks into a caller's pixel memory by wrapping that memory
 * in a short-lived pixman image. Both painting routes clip to the buffer's bounds first and return
 * before creating any pixman object when nothing is left to paint. Fills then replace pixels
 * outright, while text coverage is blended over what is already there, so the order of calls
 * decides what shows.
 */
#include "ui/paint/PixelBuffer.h"

#include <pixman.h>

#include <algorithm>
#include <new>
#include <vector>

namespace ui::paint {

namespace {

// pixman's view of pixels in memory, which it does not own.
class Image {
public:
    // pixman takes the row stride in bytes, whereas the buffer counts it in pixels: a stride of
    // 100 is passed as 400.
    explicit Image(PixelBuffer const& buffer)
        : m_image(pixman_image_create_bits(PIXMAN_a8r8g8b8, buffer.width, buffer.height, buffer.pixels,
              buffer.stride * static_cast<int>(sizeof *buffer.pixels)))
    {
        if (!m_image)
            throw std::bad_alloc();
    }
    ~Image() { pixman_image_unref(m_image); }
    Image(Image const&) = delete;
    Image& operator=(Image const&) = delete;

    pixman_image_t* get() const { return m_image; }

private:
    pixman_image_t* m_image;
};

// An opaque colour in pixman's 16 bits a channel (each 8-bit value v as
// v × 257, which pixman turns back into v exactly).
pixman_color_t pixman_colour(Color colour)
{
    constexpr std::uint16_t widen = 257;
    return { static_cast<std::uint16_t>(colour.red * widen), static_cast<std::uint16_t>(colour.green * widen),
        static_cast<std::uint16_t>(colour.blue * widen), 0xffff };
}

bool holds_pixels(PixelBuffer const& buffer)
{
    return buffer.pixels && buffer.width > 0 && buffer.height > 0;
}

}

Rect intersection(Rect a, Rect b)
{
    auto const left = std::max(a.left, b.left);
    auto const top = std::max(a.top, b.top);
    auto const right = std::min(a.right(), b.right());
    auto const bottom = std::min(a.bottom(), b.bottom());
    // Rectangles that only touch share nothing: spans 0 to 10 and 10 to 20 give left 10 and right
    // 10, hence the empty result.
    if (right <= left || bottom <= top)
        return {};
    return { left, top, right - left, bottom - top };
}

void fill(PixelBuffer const& buffer, Rect area, Color colour)
{
    fill(buffer, std::span(&area, 1), colour);
}

void fill(PixelBuffer const& buffer, std::span<Rect const> areas, Color colour)
{
    if (!holds_pixels(buffer))
        return;
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(areas.size());
    for (auto const& area : areas) {
        auto const clipped = intersection(area, buffer.bounds());
        if (!clipped.empty())
            boxes.push_back({ clipped.left, clipped.top, clipped.right(), clipped.bottom() });
    }
    if (boxes.empty())
        return;
    Image const image(buffer);
    auto const pixman = pixman_colour(colour);
    // SRC overwrites without blending, so overlapping areas come out the same as separate ones.
    pixman_image_fill_boxes(PIXMAN_OP_SRC, image.get(), &pixman, static_cast<int>(boxes.size()), boxes.data());
}

void over(PixelBuffer const& buffer, Point at, Color colour, Coverage const& coverage)
{
    auto const area = intersection({ at.x, at.y, coverage.size().width, coverage.size().height }, buffer.bounds());
    if (area.empty() || !holds_pixels(buffer))
        return;
    Image const image(buffer);
    auto const pixman = pixman_colour(colour);
    auto* const source = pixman_image_create_solid_fill(&pixman);
    if (!source)
        throw std::bad_alloc();
    // The mask offset skips coverage cut off by clipping: with `at.x` at -3, `area.left` is 0 and
    // reading starts at mask column 3.
    pixman_image_composite32(PIXMAN_OP_OVER, source, coverage.image(), image.get(), 0, 0, area.left - at.x, area.top - at.y,
        area.left, area.top, area.width, area.height);
    pixman_image_unref(source);
}

}
