#pragma once
// What a message box shows, drawn by the program itself (a surface of its
// own has no window frame): a frame line, a title band with the caption, the
// text in lines wrapped as on the X desktop, the error icon where the box has
// one, and the OK button, raised or pressed. Laid out in logical pixels for
// the screen's pixels per inch, as the X desktop's box is, and painted at an
// output's integer scale.

#include "ui/Backend.h"
#include "ui/BoxLayout.h"
#include "ui/wayland/PixelBuffer.h"
#include "ui/wayland/TextRenderer.h"

#include <string>
#include <vector>

namespace ui::wayland {

class BoxPicture {
public:
    BoxPicture(BoxRequest const&, TextRenderer&, int pixels_per_inch);

    Extent size() const { return m_size; }
    // Where a click answers the box, inside it.
    Rect ok_button() const { return m_button; }
    // Paints the whole box into a buffer of size() × scale.
    void paint(PixelBuffer&, int scale, bool ok_pressed) const;

private:
    void paint_button(PixelBuffer&, int scale, bool pressed) const;
    void paint_icon(PixelBuffer&, int scale) const;
    void draw_line(PixelBuffer&, int scale, Point at, Color, std::string_view) const;

    TextRenderer& m_text;
    Typeface m_typeface; // the text's, caption's and button's, at scale 1
    std::string m_caption;
    std::vector<std::string> m_lines;
    int m_line_height { 0 };
    int m_frame { 0 }; // the frame line's width
    int m_bevel { 0 }; // the button edge's width
    Rect m_title;  // the title band
    Point m_caption_at;
    Rect m_body;   // the box's own layout, below the band
    box_layout::Layout m_layout; // in the body's coordinates
    Rect m_button; // in the box's coordinates
    Extent m_size;
};

}
