#pragma once
// Drawing inside a window through FLTK's current drawing context.

#include "ui/Backend.h"

namespace ui::fltk {

class FltkFonts;

class FltkCanvas final : public Canvas {
public:
    explicit FltkCanvas(FltkFonts& fonts) : m_fonts(fonts) {}

    void fill(Rect, Color) override;
    // Pixel for pixel, at its own size.
    void draw_picture(Point at, Picture const&) override;
    void draw_text(Point at, Font const&, std::string_view text) override;

private:
    FltkFonts& m_fonts;
};

}
