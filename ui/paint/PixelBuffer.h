#pragma once
// Pixels in memory as display servers read them from shared memory: rows of
// 32-bit 0xAARRGGBB words (premultiplied alpha; wl_shm's ARGB8888 and
// XRGB8888, an X server's 24- and 32-bit TrueColor images on a little-endian
// machine), `stride` words from one row to the next. Fills and text are
// composited through pixman, the library the X server renders with, so they
// have the X server's pixels.

#include "ui/Types.h"
#include "ui/paint/Coverage.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace ui::paint {

struct PixelBuffer {
    std::uint32_t* pixels { nullptr };
    int width { 0 };
    int height { 0 };
    int stride { 0 }; // in pixels

    std::uint32_t& at(int x, int y) const { return pixels[static_cast<std::ptrdiff_t>(y) * stride + x]; }
    // The whole buffer as a rectangle, to clip to.
    Rect bounds() const { return { 0, 0, width, height }; }
};

// The longest side a picture the painter paints, and so a window, may have:
// four times the width of a 4K screen, and a picture this long on both sides
// (1 GiB) keeps the offsets into it within an int, as Xlib reckons them,
// and its size within the int32 a Wayland pool takes. X itself takes sides
// up to 65,535, and none of 0.
inline constexpr int longest_side = 16384;

// A size with each side within 1 and longest_side.
constexpr Extent bounded_picture(Extent size)
{
    return { std::clamp(size.width, 1, longest_side), std::clamp(size.height, 1, longest_side) };
}

// An opaque colour as a pixel.
constexpr std::uint32_t opaque_pixel(Color colour)
{
    return 0xff000000u | std::uint32_t { colour.red } << 16 | std::uint32_t { colour.green } << 8 | colour.blue;
}

// The part two rectangles share (empty when they do not meet).
Rect intersection(Rect, Rect);

// Fills a rectangle of buffer pixels, clipped to the buffer.
void fill(PixelBuffer const&, Rect, Color);
// Fills rectangles of buffer pixels with one colour, clipped to the buffer.
void fill(PixelBuffer const&, std::span<Rect const>, Color);

// Lays an opaque colour over the buffer's pixels through a coverage whose
// top-left corner is at `at`, clipped to the buffer: Porter-Duff over,
// channel by channel, each product rounded as value × factor ÷ 255 to the
// nearest, the sum saturated (as the X server lays text over a window).
void over(PixelBuffer const&, Point at, Color, Coverage const&);

}
