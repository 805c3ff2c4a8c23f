/*
 * Lays out and paints a message box in two steps. The constructor wraps the text, asks box_layout
 * for the body's layout, stacks frame, title band and body, and keeps it all in logical pixels.
 * paint() then multiplies positions and font size by the output's scale and draws from back to
 * front: frame, background, title band, icon, text lines, button. The text is wrapped once, at
 * scale 1, so its lines break alike at each scale.
 */
#include "ui/wayland/BoxPicture.h"

#include "ui/Scale.h"
#include "ui/wayland/TextLines.h"

#include <algorithm>
#include <cmath>

namespace ui::wayland {

namespace {

// The family boxes are written in: the desktop's sans face, as the X
// desktop's toolkit writes its boxes.
constexpr char const* box_family = "sans";

// Laid out for 96 pixels per inch, as the rest of the box.
namespace laid_out {
constexpr int frame = 1;          // the line round the box
constexpr int title_padding = 5;  // above and below the caption in its band
constexpr int bevel = 2;          // the button's raised or sunken edge
}

namespace colour {
constexpr Color background { 192, 192, 192 };
constexpr Color text { 0, 0, 0 };
constexpr Color frame { 64, 64, 64 };
constexpr Color title { 0, 0, 128 };
constexpr Color caption { 255, 255, 255 };
// The button's edge, raised: lit from the top left.
constexpr Color lit_outer { 255, 255, 255 };
constexpr Color lit_inner { 224, 224, 224 };
constexpr Color shaded_inner { 128, 128, 128 };
constexpr Color shaded_outer { 64, 64, 64 };
}

Rect scaled(Rect area, int scale)
{
    return { area.left * scale, area.top * scale, area.width * scale, area.height * scale };
}

Rect moved(Rect area, Point by)
{
    return { area.left + by.x, area.top + by.y, area.width, area.height };
}

// A frame `thickness` wide inside `area`: top and left in one colour,
// bottom and right in another.
void paint_edge(PixelBuffer& buffer, Rect area, int thickness, Color top_left, Color bottom_right)
{
    // The top and left strips stop `thickness` short, leaving the top right and bottom left
    // corners to the second colour: 10 wide with thickness 2, the top strip covers columns 0 to 7.
    fill(buffer, { area.left, area.bottom() - thickness, area.width, thickness }, bottom_right);
    fill(buffer, { area.right() - thickness, area.top, thickness, area.height }, bottom_right);
    fill(buffer, { area.left, area.top, area.width - thickness, thickness }, top_left);
    fill(buffer, { area.left, area.top, thickness, area.height - thickness }, top_left);
}

// The distance from a point to a line segment.
double distance_to_segment(double x, double y, double x0, double y0, double x1, double y1)
{
    auto const dx = x1 - x0;
    auto const dy = y1 - y0;
    // The squared length, which the projection divides by; t is then the nearest place along the
    // segment, from 0 to 1, the clamp keeping it between the ends. A segment of no length counts
    // as its first point.
    auto const length = dx * dx + dy * dy;
    auto const t = length > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

}

BoxPicture::BoxPicture(BoxRequest const& request, TextRenderer& text, int pixels_per_inch)
    : m_text(text)
    , m_typeface { box_family, box_layout::text_size(pixels_per_inch) }
    , m_caption(request.caption)
{
    auto const px = [pixels_per_inch](int length) { return box_layout::pixels(length, pixels_per_inch); };
    m_line_height = m_text.metrics(m_typeface).height();
    auto const wrapped = wrap_text(request.text, box_layout::wrap_width(pixels_per_inch),
        [this](std::string_view line) { return m_text.measure(m_typeface, line).width; });
    m_lines = wrapped.lines;
    m_layout = box_layout::lay_out(pixels_per_inch, request.icon == BoxIcon::error,
        { wrapped.widest, static_cast<int>(m_lines.size()) * m_line_height }, m_line_height);

    // At least one pixel, so that the line and the button's edge stay visible should the
    // conversion round to nothing.
    m_frame = std::max(1, px(laid_out::frame));
    m_bevel = std::max(1, px(laid_out::bevel));
    auto const padding = px(laid_out::title_padding);
    auto const width = m_layout.size.width + 2 * m_frame;
    m_title = { m_frame, m_frame, m_layout.size.width, m_line_height + 2 * padding };
    m_caption_at = { m_title.left + px(laid_out::title_padding) + box_layout::label_inset, m_title.top + padding };
    m_body = { m_frame, m_title.bottom(), m_layout.size.width, m_layout.size.height };
    // Shifted by the body's corner, the same shift the text and icon get when painted, so the
    // button stays in line with them.
    m_button = moved(m_layout.button, { m_body.left, m_body.top });
    m_size = { width, m_body.bottom() + m_frame };
}

void BoxPicture::draw_line(PixelBuffer& buffer, int scale, Point at, Color colour, std::string_view line) const
{
    // The glyphs are drawn at the larger size rather than enlarged, so text stays sharp; `at` is
    // still logical.
    Typeface const scaled_face { m_typeface.family, m_typeface.pixel_size * scale };
    m_text.draw(buffer, buffer.bounds(), { at.x * scale, at.y * scale }, scaled_face, colour, line);
}

void BoxPicture::paint(PixelBuffer& buffer, int scale, bool ok_pressed) const
{
    scale = std::max(1, scale);
    fill(buffer, scaled({ 0, 0, m_size.width, m_size.height }, scale), colour::frame);
    fill(buffer, scaled({ m_frame, m_frame, m_size.width - 2 * m_frame, m_size.height - 2 * m_frame }, scale), colour::background);

    fill(buffer, scaled(m_title, scale), colour::title);
    // Clips a caption too long for the band, which is neither wrapped nor shortened here, before
    // it reaches the right frame line.
    auto const caption_clip = scaled({ m_title.left, m_title.top, m_title.width - m_frame, m_title.height }, scale);
    Typeface const caption_face { m_typeface.family, m_typeface.pixel_size * scale };
    m_text.draw(buffer, caption_clip, { m_caption_at.x * scale, m_caption_at.y * scale }, caption_face, colour::caption, m_caption);

    if (!m_layout.icon.empty())
        paint_icon(buffer, scale);
    auto const text = moved(m_layout.text, { m_body.left, m_body.top });
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        Point const at { text.left + box_layout::label_inset, text.top + static_cast<int>(i) * m_line_height };
        draw_line(buffer, scale, at, colour::text, m_lines[i]);
    }
    paint_button(buffer, scale, ok_pressed);
}

void BoxPicture::paint_button(PixelBuffer& buffer, int scale, bool pressed) const
{
    auto const area = scaled(m_button, scale);
    fill(buffer, area, colour::background);
    auto const bevel = m_bevel * scale;
    Rect const inner { area.left + bevel, area.top + bevel, area.width - 2 * bevel, area.height - 2 * bevel };
    if (pressed) {
        paint_edge(buffer, area, bevel, colour::shaded_outer, colour::lit_outer);
        paint_edge(buffer, inner, bevel, colour::shaded_inner, colour::lit_inner);
    } else {
        paint_edge(buffer, area, bevel, colour::lit_outer, colour::shaded_outer);
        paint_edge(buffer, inner, bevel, colour::lit_inner, colour::shaded_inner);
    }
    // Measured at scale 1 and centred in logical pixels: a label 15 wide in a button 75 wide
    // starts 30 in, and draw_line() scales that.
    auto const label = m_text.measure(m_typeface, box_layout::ok_label);
    Point const at { m_button.left + (m_button.width - label.width) / 2, m_button.top + (m_button.height - label.height) / 2 };
    draw_line(buffer, scale, at, colour::text, box_layout::ok_label);
}

void BoxPicture::paint_icon(PixelBuffer& buffer, int scale) const
{
    using namespace box_layout;
    auto const icon = scaled(moved(m_layout.icon, { m_body.left, m_body.top }), scale);
    auto const size = static_cast<double>(icon.width);
    auto const radius = size / 2;
    // Rounded at scale 1 and multiplied afterwards, so that the cross keeps the same proportions
    // to the disc at each scale.
    auto const inset = static_cast<double>(scale_rounded(m_layout.icon.width, cross_inset, cross_drawn_at_size) * scale);
    // At least one logical pixel thick; dividing by 2.0 keeps the half, as in 3 giving 1.5.
    auto const half_width = std::max(1, scale_rounded(m_layout.icon.width, cross_width, cross_drawn_at_size)) * scale / 2.0;
    // Pixels are written directly below, without fill(), so the loops themselves must stay within
    // the buffer.
    auto const clipped = intersection(icon, buffer.bounds());
    for (int y = clipped.top; y < clipped.bottom(); ++y) {
        for (int x = clipped.left; x < clipped.right(); ++x) {
            // The pixel's centre: in an icon 32 wide, columns 0 and 31 give 0.5 and 31.5, equally
            // far from the middle at 16.
            auto const cx = x - icon.left + 0.5;
            auto const cy = y - icon.top + 0.5;
            if (std::hypot(cx - radius, cy - radius) > radius)
                continue;
            bool const on_cross = distance_to_segment(cx, cy, inset, inset, size - inset, size - inset) <= half_width
                || distance_to_segment(cx, cy, size - inset, inset, inset, size - inset) <= half_width;
            buffer.at(x, y) = opaque_pixel(on_cross ? error_cross : error_disc);
        }
    }
}

}
