#pragma once
// Drawing on a window's device context while it paints.

#include "ui/Backend.h"

#include <windows.h>

namespace ui::win32 {

class Win32Fonts;

class GdiCanvas final : public Canvas {
public:
    GdiCanvas(HDC, Win32Fonts&);
    void fill(Rect, Color) override;
    void draw_picture(Point at, Picture const&) override;
    void draw_text(Point at, Font const&, std::string_view text) override;

private:
    HDC m_dc;
    Win32Fonts& m_fonts;
};

}
