/*
 * Stores a picture and draws it from the control's corner, skipping one without any area.
 */
#include "ui/Image.h"

#include "ui/Backend.h"

namespace ui {

void TImage::SetPicture(ui::Picture picture)
{
    m_picture = std::move(picture);
    invalidate();
}

void TImage::paint(Canvas& canvas) const
{
    if (m_picture.width > 0 && m_picture.height > 0)
        canvas.draw_picture({ Left(), Top() }, m_picture);
}

}
