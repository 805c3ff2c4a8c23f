#pragma once
// A picture drawn at its own size from the control's top-left corner, opaque.

#include "ui/Component.h"

namespace ui {

class TImage : public TControl {
public:
    explicit TImage(TComponent* owner) : TControl(owner) { }

    ui::Picture const& Picture() const { return m_picture; }
    void SetPicture(ui::Picture picture);

    void paint(Canvas&) const override;

private:
    ui::Picture m_picture {};
};

}
