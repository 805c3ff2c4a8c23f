#pragma once
// What a message box shows. The body: the text in wrapped lines, the error
// icon where the box has one, and the OK button, raised or pressed, marked
// when the box has the keyboard. Round it, for a surface with no window
// frame of the window manager's, a frame line and a title band with the
// caption (an X window shows the body alone, inside its manager's frame).
// Laid out in logical pixels for the screen's pixels per inch, and painted
// at an output's scale, whole or fractional.

#include "ui/Backend.h"
#include "ui/paint/BoxLayout.h"
#include "ui/paint/DeviceScale.h"
#include "ui/paint/PixelBuffer.h"
#include "ui/paint/TextRenderer.h"

#include <string>
#include <vector>

namespace ui::paint {

class BoxPicture {
public:
    BoxPicture(BoxRequest const&, TextRenderer&, int pixels_per_inch);

    Extent size() const { return m_size; }
    // Where a click answers the box, inside it.
    Rect ok_button() const { return m_button; }
    // The part below the title band that shows what the X desktop's box
    // shows inside its window frame.
    Rect body() const { return m_body; }

    // Paints the whole box into a buffer of size() × scale.
    void paint(PixelBuffer&, DeviceScale, bool ok_pressed, bool focused) const;
    void paint(PixelBuffer& buffer, DeviceScale scale, bool ok_pressed) const { paint(buffer, scale, ok_pressed, false); }

private:
    class Painter;
    void paint_button(Painter const&, bool pressed, bool focused) const;
    void paint_icon(Painter const&) const;

    TextRenderer& m_text;
    Typeface m_typeface; // the text's, caption's and button's, at scale 1
    std::string m_caption;
    std::vector<std::string> m_lines;
    int m_line_height { 0 };
    int m_frame { 0 };  // the frame line's width
    Rect m_title;       // the title band
    Point m_caption_at; // the caption's line's top-left corner
    Rect m_body;
    Rect m_icon;       // empty without an icon
    Rect m_text_label; // the text's label, its inset included
    Rect m_button;
    Extent m_size;
};

}
