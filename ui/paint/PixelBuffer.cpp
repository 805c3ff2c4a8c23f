#include "ui/paint/PixelBuffer.h"

#include <algorithm>

namespace ui::paint {

namespace {

// x × a ÷ 255, rounded to the nearest, for 8-bit x and a.
constexpr std::uint32_t multiply(std::uint32_t x, std::uint32_t a)
{
    auto const t = x * a + 0x80;
    return (t + (t >> 8)) >> 8;
}

}

Rect intersection(Rect a, Rect b)
{
    auto const left = std::max(a.left, b.left);
    auto const top = std::max(a.top, b.top);
    auto const right = std::min(a.right(), b.right());
    auto const bottom = std::min(a.bottom(), b.bottom());
    if (right <= left || bottom <= top)
        return {};
    return { left, top, right - left, bottom - top };
}

void fill(PixelBuffer const& buffer, Rect area, Color colour)
{
    auto const clipped = intersection(area, buffer.bounds());
    auto const pixel = opaque_pixel(colour);
    for (int y = clipped.top; y < clipped.bottom(); ++y)
        std::fill_n(&buffer.at(clipped.left, y), clipped.width, pixel);
}

std::uint32_t over(std::uint32_t pixel, Color colour, Coverage coverage)
{
    if (coverage == Coverage {})
        return pixel;
    auto const source = opaque_pixel(colour);
    std::uint32_t const factors[] { coverage.blue, coverage.green, coverage.red, coverage.alpha };
    std::uint32_t result = 0;
    for (int channel = 0; channel < 4; ++channel) {
        auto const shift = 8 * channel;
        auto const factor = factors[channel];
        auto const s = multiply((source >> shift) & 0xff, factor);
        auto const d = multiply((pixel >> shift) & 0xff, 255u - factor);
        result |= std::min(s + d, 255u) << shift;
    }
    return result;
}

}
