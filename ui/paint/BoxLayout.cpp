/*
 * Turns lengths laid out for 96 pixels per inch into a screen's own and places a message box's
 * icon, text and button with them. A caller wraps its text at wrap_width, measures it at text_size
 * and hands the result to lay_out, so that extent is already in screen pixels and is not scaled
 * again.
 */
#include "ui/paint/BoxLayout.h"

#include "ui/Scale.h"

#include <algorithm>

namespace ui::box_layout {

namespace {

// Layout, in pixels on a screen of this many pixels per inch; scaled to the
// screen's own.
constexpr int laid_out_for_pixels_per_inch = 96;
namespace laid_out {
constexpr int margin = 12;
constexpr int icon_size = 32;
constexpr int icon_gap = 12;
constexpr int widest_text = 640;
constexpr int narrowest_box = 180;
constexpr int button_width = 80;
constexpr int button_height = 26;
constexpr int button_gap = 14;
constexpr int text_size = 14;
}

}

int pixels(int laid_out, int pixels_per_inch)
{
    return scale_rounded(laid_out, pixels_per_inch, laid_out_for_pixels_per_inch);
}

int text_size(int pixels_per_inch)
{
    return pixels(laid_out::text_size, pixels_per_inch);
}

int wrap_width(int pixels_per_inch)
{
    // The inset comes off both sides here and lay_out adds it back, so text wrapped to this width
    // makes a label no wider than widest_text: 634 + 6 = 640 at 96 pixels per inch.
    return pixels(laid_out::widest_text, pixels_per_inch) - 2 * label_inset;
}

Layout lay_out(int pixels_per_inch, bool has_icon, Extent text, int line_height)
{
    auto const px = [pixels_per_inch](int laid_out) { return pixels(laid_out, pixels_per_inch); };
    int const margin = px(laid_out::margin);
    int const icon_size = px(laid_out::icon_size);
    // The button stays big enough to click at any resolution: never smaller
    // than at the lowest a screen is laid out for.
    int const button_width = std::max(px(laid_out::button_width), pixels(laid_out::button_width, lowest_pixels_per_inch));
    int const button_height = std::max(px(laid_out::button_height), pixels(laid_out::button_height, lowest_pixels_per_inch));

    int const text_width = text.width + 2 * label_inset;
    // Empty text still takes up one line.
    int const text_height = std::max(text.height, line_height);
    int const icon_room = has_icon ? icon_size + px(laid_out::icon_gap) : 0;
    int const body_height = std::max(text_height, has_icon ? icon_size : 0);
    // At 96 pixels per inch, an icon beside text of 200 by 16 gives a width of 12 + 44 + 206 + 12
    // = 274 and a height of 12 + 32 + 14 + 26 + 12 = 96.
    int const width = std::max({ px(laid_out::narrowest_box), margin + icon_room + text_width + margin, margin + button_width + margin });
    int const height = margin + body_height + px(laid_out::button_gap) + button_height + margin;

    Layout layout;
    layout.size = { width, height };
    if (has_icon)
        layout.icon = { margin, margin + (body_height - icon_size) / 2, icon_size, icon_size };
    layout.text = { margin + icon_room, margin + (body_height - text_height) / 2, text_width, text_height };
    layout.button = { (width - button_width) / 2, height - margin - button_height, button_width, button_height };
    return layout;
}

}
