/*
 * Paints fills, pictures and text straight into whatever FLTK is currently drawing to. Empty areas
 * and pictures with too few pixels draw nothing; text goes through the shared font cache.
 */
#include "ui/fltk/FltkCanvas.h"

#include "ui/fltk/FltkFonts.h"

#include <FL/fl_draw.H>

#include <cstddef>
#include <vector>

namespace ui::fltk {

namespace {
constexpr int bytes_per_rgb_pixel = 3;
}

void FltkCanvas::fill(Rect area, Color color)
{
    if (area.empty())
        return;
    fl_rectf(area.left, area.top, area.width, area.height, color.red, color.green, color.blue);
}

void FltkCanvas::draw_picture(Point at, Picture const& picture)
{
    auto const count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    // Sides of -2 and -2 would also multiply to a count of 4, so the signs are tested as well.
    // Surplus pixels are copied below but not drawn.
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() < count)
        return;
    std::vector<unsigned char> rgb;
    rgb.reserve(picture.pixels.size() * bytes_per_rgb_pixel);
    for (auto const& pixel : picture.pixels) {
        rgb.push_back(pixel.red);
        rgb.push_back(pixel.green);
        rgb.push_back(pixel.blue);
    }
    fl_draw_image(rgb.data(), at.x, at.y, picture.width, picture.height, bytes_per_rgb_pixel);
}

void FltkCanvas::draw_text(Point at, Font const& font, std::string_view text)
{
    m_fonts.draw(at, font, text);
}

}
