#include "ui/paint/BoxPicture.h"

#include "ui/Scale.h"
#include "ui/paint/TextLines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace ui::paint {

namespace {

// The family boxes are written in: the desktop's sans face.
constexpr char const* box_family = "sans";

// Round the body, laid out for 96 pixels per inch as the rest of the box.
namespace laid_out {
constexpr int frame = 1;         // the line round the box
constexpr int title_padding = 5; // above, below and before the caption in its band
}
constexpr Color frame_colour { 64, 64, 64 };
constexpr Color title_colour { 0, 0, 128 };
constexpr Color caption_colour { 255, 255, 255 };

// The body's greys are a ramp of 24 levels named 'A' (black) to 'X'
// (white).
constexpr std::array<std::uint8_t, 24> grey_ramp {
    0x00, 0x0d, 0x1a, 0x26, 0x31, 0x3d, 0x48, 0x55, 0x5f, 0x6a, 0x75, 0x80,
    0x8a, 0x95, 0xa0, 0xaa, 0xb5, 0xc0, 0xcb, 0xd5, 0xe0, 0xea, 0xf5, 0xff
};
constexpr Color grey(char level)
{
    auto const value = grey_ramp[static_cast<std::size_t>(level - 'A')];
    return { value, value, value };
}
constexpr Color background = grey('R');
constexpr Color text_colour = grey('A');
constexpr Color arrow_light = grey('W');
constexpr Color arrow_shadow = grey('A');
constexpr Color arrow_dark = grey('H');
constexpr Color focus_colour = grey('A');
// A button's edge as lines from the outside in, four a ring: bottom, right,
// top, left, each in its grey.
constexpr std::string_view raised_edge = "AAWWMMTT";
constexpr std::string_view sunken_edge = "WWMMPPAA";
constexpr int edge_width = 2; // rings in either edge
// The button's label leaves room on the right for a return arrow, a square
// as high as the button (at most a third of its width), this far in from
// the right side.
constexpr int arrow_room_divisor = 3;
constexpr int arrow_inset = 2;
// The mark of the keyboard's focus: a dotted rectangle, its lines this far
// in from the button's left and top sides, and from its right and bottom.
constexpr int focus_near_inset = 2;
constexpr int focus_far_inset = 4;

Rect moved(Rect area, Point by)
{
    return { area.left + by.x, area.top + by.y, area.width, area.height };
}

// Whether a pixel centre is on a stroke of a width between two points, with
// round ends: inside it, or on its edge where the inside lies to its right
// (or, on a level stretch of edge, below it).
bool on_stroke(double x, double y, double x0, double y0, double x1, double y1, double width)
{
    auto const sx = x1 - x0;
    auto const sy = y1 - y0;
    auto const length = sx * sx + sy * sy;
    auto const t = length > 0 ? std::clamp(((x - x0) * sx + (y - y0) * sy) / length, 0.0, 1.0) : 0.0;
    auto const dx = x - (x0 + t * sx);
    auto const dy = y - (y0 + t * sy);
    auto const excess = dx * dx + dy * dy - width * width / 4;
    constexpr double rounding = 1e-9;
    if (std::abs(excess) < rounding)
        return dx < -rounding || (std::abs(dx) < rounding && dy < 0);
    return excess < 0;
}
}

// Drawing in the box's logical pixels into a buffer at a scale.
class BoxPicture::Painter {
public:
    Painter(PixelBuffer& buffer, DeviceScale scale, TextRenderer& text) : m_buffer(buffer), m_scale(scale), m_text(text) { }

    PixelBuffer& buffer() const { return m_buffer; }
    Rect scaled(Rect area) const { return m_scale.pixels(area); }

    void fill(Rect area, Color colour) const { paint::fill(m_buffer, scaled(area), colour); }
    void dot(int x, int y, Color colour) const { fill({ x, y, 1, 1 }, colour); }
    // Lines one pixel wide, both ends included.
    void across(int y, int x0, int x1, Color colour) const { fill({ std::min(x0, x1), y, std::abs(x1 - x0) + 1, 1 }, colour); }
    void down(int x, int y0, int y1, Color colour) const { fill({ x, std::min(y0, y1), 1, std::abs(y1 - y0) + 1 }, colour); }
    // A diagonal from (x, y), `steps` pixels right and up or down.
    void diagonal(int x, int y, int steps, int y_step, Color colour) const
    {
        for (int i = 0; i <= steps; ++i)
            dot(x + i, y + i * y_step, colour);
    }
    void text(Point at, Rect clip, Typeface const& face, Color colour, std::string_view line) const
    {
        Typeface const scaled_face { face.family, m_scale.pixels(face.pixel_size) };
        m_text.draw(m_buffer, scaled(clip), m_scale.pixels(at), scaled_face, colour, line);
    }

private:
    PixelBuffer& m_buffer;
    DeviceScale m_scale;
    TextRenderer& m_text;
};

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
    auto const layout = box_layout::lay_out(pixels_per_inch, request.icon == BoxIcon::error,
        { wrapped.widest, static_cast<int>(m_lines.size()) * m_line_height }, m_line_height);

    m_frame = std::max(1, px(laid_out::frame));
    auto const padding = px(laid_out::title_padding);
    m_title = { m_frame, m_frame, layout.size.width, m_line_height + 2 * padding };
    m_caption_at = { m_title.left + padding, m_title.top + padding };
    m_body = { m_frame, m_title.bottom(), layout.size.width, layout.size.height };
    Point const body_origin { m_body.left, m_body.top };
    if (!layout.icon.empty())
        m_icon = moved(layout.icon, body_origin);
    m_text_label = moved(layout.text, body_origin);
    m_button = moved(layout.button, body_origin);
    m_size = { m_body.right() + m_frame, m_body.bottom() + m_frame };
}

void BoxPicture::paint(PixelBuffer& buffer, DeviceScale scale, bool ok_pressed, bool focused) const
{
    Painter const painter(buffer, scale, m_text);
    painter.fill({ 0, 0, m_size.width, m_size.height }, frame_colour);
    painter.fill(m_title, title_colour);
    Rect const caption_room { m_title.left, m_title.top, m_title.width - (m_caption_at.x - m_title.left), m_title.height };
    painter.text(m_caption_at, caption_room, m_typeface, caption_colour, m_caption);

    painter.fill(m_body, background);
    if (!m_icon.empty())
        paint_icon(painter);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        Point const at { m_text_label.left + box_layout::label_inset, m_text_label.top + static_cast<int>(i) * m_line_height };
        painter.text(at, m_body, m_typeface, text_colour, m_lines[i]);
    }
    paint_button(painter, ok_pressed, focused);
}

void BoxPicture::paint_button(Painter const& painter, bool pressed, bool focused) const
{
    auto const& b = m_button;
    // The edge, ring by ring from the outside in; the face inside it.
    auto const edge = pressed ? sunken_edge : raised_edge;
    int x = b.left, y = b.top, w = b.width, h = b.height;
    for (std::size_t i = 0; i + 3 < edge.size() && w > 0 && h > 0; i += 4) {
        painter.across(y + h - 1, x, x + w - 1, grey(edge[i]));
        --h;
        painter.down(x + w - 1, y + h - 1, y, grey(edge[i + 1]));
        --w;
        painter.across(y, x, x + w - 1, grey(edge[i + 2]));
        --h;
        ++y;
        painter.down(x, y + h - 1, y, grey(edge[i + 3]));
        --w;
        ++x;
    }
    painter.fill({ b.left + edge_width, b.top + edge_width, b.width - 2 * edge_width, b.height - 2 * edge_width }, background);

    // The return arrow.
    int const room = std::min(b.height, b.width / arrow_room_divisor);
    int const arrow_left = b.right() - room - arrow_inset;
    int const size = std::min(room, b.height);
    int const d = std::max(3, (size + 2) / 4);
    int const t = std::max(1, (size + 9) / 12);
    int const x0 = arrow_left + (room - 2 * d - 2 * t - 1) / 2;
    int const x1 = x0 + d;
    int const y0 = b.top + b.height / 2;
    painter.diagonal(x0, y0, d, 1, arrow_light);
    painter.down(x1, y0 + d, y0 + t, arrow_light);
    painter.across(y0 + t, x1, x1 + d + 2 * t, arrow_light);
    painter.down(x1 + d + 2 * t, y0 + t, y0 - d, arrow_light);
    painter.down(x1, y0 - t, y0 - d, arrow_light);
    painter.diagonal(x0, y0, d, -1, arrow_shadow);
    painter.across(y0 - t, x1 + 1, x1 + d, arrow_dark);
    painter.down(x1 + d, y0 - t, y0 - d, arrow_dark);
    painter.across(y0 - d, x1 + d, x1 + d + 2 * t, arrow_dark);

    // The label, centred left of the arrow.
    int const label_width = b.width - room;
    auto const label = m_text.measure(m_typeface, box_layout::ok_label);
    Point const at { b.left + (label_width - label.width) / 2, b.top + (b.height - label.height) / 2 };
    painter.text(at, m_body, m_typeface, text_colour, box_layout::ok_label);

    if (!focused)
        return;
    int const left = b.left + focus_near_inset;
    int const top = b.top + focus_near_inset;
    int const right = b.right() - focus_far_inset;
    int const bottom = b.bottom() - focus_far_inset;
    for (int fx = left; fx <= right; fx += 2) {
        painter.dot(fx, top, focus_colour);
        painter.dot(fx, bottom, focus_colour);
    }
    for (int fy = top + 2; fy < bottom; fy += 2) {
        painter.dot(left, fy, focus_colour);
        painter.dot(right, fy, focus_colour);
    }
}

// The error sign at the buffer's own resolution, as the X server draws it.
// The disc: pixels whose centres lie inside the circle through the centres
// of the square's edge pixels, and that circle's outline, one pixel a column
// where the circle is flatter than a diagonal and one a row elsewhere, the
// nearest to the circle (halfway: towards the centre in a column, away from
// it in a row). The cross: two strokes between pixel centres inset from the
// corners, with round ends.
void BoxPicture::paint_icon(Painter const& painter) const
{
    using namespace box_layout;
    auto const icon = painter.scaled(m_icon);
    int const size = icon.width;
    std::vector<bool> disc(static_cast<std::size_t>(size * size));
    auto const mark = [&](int i, int j) {
        if (i >= 0 && j >= 0 && i < size && j < size)
            disc[static_cast<std::size_t>(j * size + i)] = true;
    };
    double const centre = (size - 1) / 2.0;
    double const radius = centre;
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i)
            if (std::hypot(i - centre, j - centre) < radius)
                mark(i, j);
    // The pixel nearest to v, halfway ones towards or away from the centre.
    auto const nearest = [centre](double v, bool outwards) {
        auto const below = std::floor(v);
        if (v - below != 0.5)
            return static_cast<int>(std::lround(v));
        bool const up = (v > centre) == outwards;
        return static_cast<int>(up ? below + 1 : below);
    };
    for (int k = 0; k < size; ++k) {
        double const offset = k - centre;
        double const across = std::sqrt(std::max(0.0, radius * radius - offset * offset));
        if (std::abs(offset) > across)
            continue;
        for (double const side : { -1.0, 1.0 }) {
            mark(k, nearest(centre + side * across, false));
            mark(nearest(centre + side * across, true), k);
        }
    }

    auto const inset = static_cast<double>(scale_rounded(size, cross_inset, cross_drawn_at_size));
    auto const far = size - inset;
    auto const width = static_cast<double>(std::max(1, scale_rounded(size, cross_width, cross_drawn_at_size)));
    auto& buffer = painter.buffer();
    auto const clipped = intersection(icon, buffer.bounds());
    for (int y = clipped.top; y < clipped.bottom(); ++y) {
        for (int x = clipped.left; x < clipped.right(); ++x) {
            int const i = x - icon.left;
            int const j = y - icon.top;
            if (!disc[static_cast<std::size_t>(j * size + i)])
                continue;
            bool const on_cross = on_stroke(i, j, inset, inset, far, far, width) || on_stroke(i, j, far, inset, inset, far, width);
            buffer.at(x, y) = opaque_pixel(on_cross ? error_cross : error_disc);
        }
    }
}

}
