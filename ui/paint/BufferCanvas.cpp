/*
 * Turns drawing calls in logical pixels into device pixels and passes them on to the buffer's fill
 * and the text renderer.
 */
#include "ui/paint/BufferCanvas.h"

#include "ui/paint/TextRenderer.h"

#include <algorithm>
#include <cstddef>

namespace ui::paint {

BufferCanvas::BufferCanvas(PixelBuffer buffer, DeviceScale scale, TextRenderer& text)
    : m_buffer(buffer)
    , m_scale(scale)
    , m_text(text)
{
}

void BufferCanvas::fill(Rect area, Color colour)
{
    if (area.empty())
        return;
    paint::fill(m_buffer, m_scale.pixels(area), colour);
}

void BufferCanvas::draw_picture(Point at, Picture const& picture)
{
    // A picture with fewer pixels than its size claims is not drawn, which keeps the indexing
    // below in range.
    auto const count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() < count)
        return;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            auto const& colour = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
            // Scaling edges leaves no gaps: at scale 1.5, columns 0 and 1 cover device pixels 0 to
            // 1 and 2.
            paint::fill(m_buffer, m_scale.pixels(Rect { at.x + x, at.y + y, 1, 1 }), colour);
        }
    }
}

void BufferCanvas::draw_text(Point at, Font const& font, std::string_view text)
{
    m_text.draw(m_buffer, m_buffer.bounds(), m_scale.pixels(at), m_text.typeface(font, m_scale), font.color, text);
}

}
