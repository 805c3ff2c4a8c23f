#pragma once
// Where the parts of a message box go (error icon, text, OK button) and how
// big it is, laid out for the screen's pixels per inch as the strip is, and
// how its error icon looks. The box picture (BoxPicture) measures the text
// and places the parts from here.

#include "ui/Types.h"

namespace ui::box_layout {

// A length laid out for 96 pixels per inch, on a screen of this many.
int pixels(int laid_out, int pixels_per_inch);

// The text's size in pixels, and the width its lines are wrapped at.
int text_size(int pixels_per_inch);
int wrap_width(int pixels_per_inch);
// A label is drawn this far in from its box's left and right sides.
inline constexpr int label_inset = 3;

inline constexpr char const* ok_label = "OK";

// The error sign: a red disc with a white cross, whose arms stand this far
// in from the sides and are this thick, where the sign is this big.
inline constexpr Color error_disc { 204, 0, 0 };
inline constexpr Color error_cross { 255, 255, 255 };
inline constexpr int cross_inset = 10;
inline constexpr int cross_width = 3;
inline constexpr int cross_drawn_at_size = 32;

struct Layout {
    Extent size;
    Rect icon;   // empty without an icon
    Rect text;   // the text's label, inset included
    Rect button; // the OK button
};

// `text` is the text's extent wrapped at wrap_width (the widest line and the
// lines' total height), `line_height` one line's height at text_size.
Layout lay_out(int pixels_per_inch, bool has_icon, Extent text, int line_height);

}
