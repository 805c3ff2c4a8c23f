#include "ui/Label.h"

#include "ui/Application.h"
#include "ui/Backend.h"
#include "ui/Form.h"

namespace ui {

void TLabel::SetCaption(std::string caption)
{
    if (caption == m_caption)
        return;
    m_caption = std::move(caption);
    adjust_bounds();
    invalidate();
}

void TLabel::adjust_bounds()
{
    if (!Parent() || !Application)
        return;
    auto const extent = Application->backend().measure(Parent()->Font(), m_caption);
    SetBounds({ Left(), Top(), extent.width, extent.height });
}

void TLabel::paint(Canvas& canvas) const
{
    auto const bounds = BoundsRect();
    canvas.fill(bounds, Parent()->FormColor());
    canvas.draw_text({ bounds.left, bounds.top }, Parent()->Font(), m_caption);
}

}
