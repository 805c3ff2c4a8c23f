/*
 * Keeps one pixel buffer in the program's memory: pixels sizes it and hands it out for painting,
 * and put sends a part of it to a window.
 */
#include "ui/x11/WindowImage.h"

#include "ui/x11/X11Display.h"

#include <X11/Xutil.h>

namespace ui::x11 {

namespace {
constexpr int bits_per_pixel = 32;
constexpr int bytes_per_pixel = 4;
}

WindowImage::WindowImage(X11Display& x11)
    : m_x11(x11)
    , m_gc(XCreateGC(x11.display, x11.root, 0, nullptr))
{
}

WindowImage::~WindowImage()
{
    XFreeGC(m_x11.display, m_gc);
}

paint::PixelBuffer WindowImage::pixels(Extent asked)
{
    auto const size = paint::bounded_picture(asked);
    // The same size again keeps the old pixels; a new size clears them all and may move the
    // buffer, so earlier pointers into it no longer hold.
    if (size != m_size) {
        m_size = size;
        m_pixels.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), 0);
    }
    return { m_pixels.data(), m_size.width, m_size.height, m_size.width };
}

void WindowImage::put(Window window, Rect part, Point by)
{
    // Clipped to the buffer, so that no pixels outside it are read.
    auto const area = paint::intersection(part, { 0, 0, m_size.width, m_size.height });
    if (area.empty())
        return;
    auto* display = m_x11.display;
    auto* image = XCreateImage(display, m_x11.visual, static_cast<unsigned>(m_x11.depth), ZPixmap, 0,
        reinterpret_cast<char*>(m_pixels.data()), static_cast<unsigned>(m_size.width), static_cast<unsigned>(m_size.height),
        bits_per_pixel, m_size.width * bytes_per_pixel);
    if (!image)
        return;
    // The words as this machine holds them; Xlib swaps them for a server
    // that reads the other way.
    image->byte_order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst;
    // The offset moves only the destination: a part at (10, 5) with by (3, 2) lands at (13, 7).
    XPutImage(display, window, m_gc, image, area.left, area.top, area.left + by.x, area.top + by.y,
        static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
    // XDestroyImage would otherwise free the memory m_pixels owns.
    image->data = nullptr; // the pixels are ours
    XDestroyImage(image);
}

}
