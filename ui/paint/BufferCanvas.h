#pragma once
// Drawing a window into a pixel buffer: the class library's window
// coordinates (logical pixels) drawn at the output's scale, whole or
// fractional, clipped to the buffer. Fills and pictures cover the device
// pixels between their edges' nearest ones (scale × scale for each of theirs
// at a whole scale); text is rendered at its size times the scale, sharp.
// A canvas made for an area of the window draws inside that area alone.

#include "ui/Backend.h"
#include "ui/paint/DeviceScale.h"
#include "ui/paint/PixelBuffer.h"

namespace ui::paint {

class TextRenderer;

class BufferCanvas final : public Canvas {
public:
    BufferCanvas(PixelBuffer, DeviceScale, TextRenderer&);
    BufferCanvas(PixelBuffer, DeviceScale, TextRenderer&, Rect area);

    void fill(Rect, Color) override;
    void draw_picture(Point at, Picture const&) override;
    void draw_text(Point at, Font const&, std::string_view text) override;

private:
    PixelBuffer m_buffer;
    DeviceScale m_scale;
    TextRenderer& m_text;
    Rect m_clip; // in buffer pixels
};

}
