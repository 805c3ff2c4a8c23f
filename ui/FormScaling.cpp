// Scaling a form laid out for one screen and font to the ones at hand.

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Screen.h"
#include "ui/Scale.h"

namespace ui {

void TForm::scale(FormDescription const& description)
{
    auto const screen_ppi = Screen->PixelsPerInch();
    // Laid out for 96 and shown at 120 pixels per inch, a font height of 12 becomes 15.
    if (screen_ppi != description.pixels_per_inch)
        m_font.height = scale_rounded(description.font.height, screen_ppi, description.pixels_per_inch);

    auto const measured = Application->backend().measure(m_font, "0").height;
    if (measured != description.text_height) {
        // Edges are scaled rather than widths, so controls that touch still touch after rounding.
        // With 16 measured against 13 stored, left 10 and right 55 become 12 and 68, a width of
        // 56, where scaling 45 alone gives 55.
        auto const by = [&](int value) { return scale_rounded(value, measured, description.text_height); };
        for (auto* control : m_controls) {
            auto const old = control->BoundsRect();
            auto const left = by(old.left);
            auto const top = by(old.top);
            control->SetBounds({ left, top, by(old.right()) - left, by(old.bottom()) - top });
        }
        m_size = { by(m_size.width), by(m_size.height) };
    }
    SetClientSize(m_size);
}

}
