#pragma once
// One line of text on an opaque background in its form's colour and font,
// sized to its text.

#include "ui/Component.h"

#include <string>

namespace ui {

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner) : TControl(owner) { }

    std::string const& Caption() const { return m_caption; }
    // The same text does nothing at all; another one is stored at once and
    // the label takes the size of the new text (keeping its left and top).
    void SetCaption(std::string caption);

    // Measures the caption again and takes its size.
    void adjust_bounds();

    void paint(Canvas&) const override;

private:
    friend class TForm; // reads the stored caption without measuring it yet
    std::string m_caption;
};

}
