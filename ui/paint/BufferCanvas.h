#pragma once
// Drawing a window into a pixel buffer: the class library's window
// coordinates (logical pixels) drawn at the output's integer scale, clipped
// to the buffer. Fills and pictures cover scale × scale pixels for each of
// theirs; text is rendered at scale times its size, sharp.

#include "ui/Backend.h"
#include "ui/paint/PixelBuffer.h"

namespace ui::paint {

class TextRenderer;

class BufferCanvas final : public Canvas {
public:
    BufferCanvas(PixelBuffer, int scale, TextRenderer&);

    void fill(Rect, Color) override;
    void draw_picture(Point at, Picture const&) override;
    void draw_text(Point at, Font const&, std::string_view text) override;

private:
    Rect scaled(Rect) const;

    PixelBuffer m_buffer;
    int m_scale;
    TextRenderer& m_text;
};

}
