/*
 * Draws a window's fills, pictures and text into a pixel buffer, scaling logical coordinates to
 * device pixels. The clip is worked out once, at construction, in buffer pixels, so fills and
 * pictures scale their areas first and only then cut them to it.
 */
#include "ui/paint/BufferCanvas.h"

#include "ui/paint/TextRenderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ui::paint {

BufferCanvas::BufferCanvas(PixelBuffer buffer, DeviceScale scale, TextRenderer& text)
    : m_buffer(buffer)
    , m_scale(scale)
    , m_text(text)
    , m_clip(buffer.bounds())
{
}

BufferCanvas::BufferCanvas(PixelBuffer buffer, DeviceScale scale, TextRenderer& text, Rect area)
    : m_buffer(buffer)
    , m_scale(scale)
    , m_text(text)
    , m_clip(intersection(scale.pixels(area), buffer.bounds()))
{
}

void BufferCanvas::fill(Rect area, Color colour)
{
    if (area.empty())
        return;
    paint::fill(m_buffer, intersection(m_scale.pixels(area), m_clip), colour);
}

void BufferCanvas::draw_picture(Point at, Picture const& picture)
{
    // Multiplied as size_t so that large sides don't overflow an int. A picture with fewer pixels
    // than its sides call for is not drawn at all.
    auto const count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() < count)
        return;
    // Each row as runs of one colour, a run's edges landing where its first
    // and last pixels' outer edges land (so it covers what they would), and
    // the runs of each colour filled together.
    struct Runs {
        Color colour;
        std::vector<Rect> areas;
    };
    std::vector<Runs> by_colour;
    for (int y = 0; y < picture.height; ++y) {
        auto const row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
        for (int x = 0; x < picture.width;) {
            auto const colour = row[x];
            int end = x + 1;
            while (end < picture.width && row[end] == colour)
                ++end;
            // Runs share no device pixels, as neighbours meet at one rounded edge, so filling
            // colour by colour gives the same picture as filling in reading order.
            auto runs = std::ranges::find(by_colour, colour, &Runs::colour);
            if (runs == by_colour.end())
                runs = by_colour.insert(runs, { colour, {} });
            // At a scale of 1.5 and a left side of 0, a run over pixels 1 and 2 goes from 2 (1.5
            // rounded) to 5 (4.5 rounded).
            runs->areas.push_back(intersection(m_scale.pixels(Rect { at.x + x, at.y + y, end - x, 1 }), m_clip));
            x = end;
        }
    }
    for (auto const& [colour, areas] : by_colour)
        paint::fill(m_buffer, areas, colour);
}

void BufferCanvas::draw_text(Point at, Font const& font, std::string_view text)
{
    // The clip is passed as it is, being in buffer pixels already.
    m_text.draw(m_buffer, m_clip, m_scale.pixels(at), m_text.typeface(font, m_scale), font.color, text);
}

}
