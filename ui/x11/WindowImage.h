#pragma once
// A window's picture in memory, painted by the painter and sent to the
// server with XPutImage: 32-bit pixels, which a 24- or 32-bit TrueColor
// visual takes as they are (the backend makes sure of the visual).

#include "ui/Types.h"
#include "ui/paint/PixelBuffer.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace ui::x11 {

class X11Display;

class WindowImage {
public:
    explicit WindowImage(X11Display&);
    ~WindowImage();
    WindowImage(WindowImage const&) = delete;
    WindowImage& operator=(WindowImage const&) = delete;

    // The pixels at a size (each side within the longest a picture may
    // have); what they held is kept only while the size stays.
    paint::PixelBuffer pixels(Extent);
    // Sends a part of the pixels to a window, to the same place in it
    // shifted by `by`.
    void put(Window, Rect part, Point by = {});

private:
    X11Display& m_x11;
    GC m_gc;
    std::vector<std::uint32_t> m_pixels;
    Extent m_size {};
};

}
