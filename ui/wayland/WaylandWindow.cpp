#include "ui/wayland/WaylandWindow.h"

#include "ui/paint/BufferCanvas.h"
#include "ui/wayland/PaintedSurface.h"

#include <layer-shell.h>

namespace ui::wayland {

using paint::BufferCanvas;

namespace {
constexpr char const* window_scope = "vigia-pausa";

LayerRole const window_role {
    .layer = ZWLR_LAYER_SHELL_V1_LAYER_TOP,
    .anchor = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT,
    .keyboard = ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE,
    .takes_pointer = false,
    .scope = window_scope,
};
}

WaylandWindow::WaylandWindow(WindowRequest const& request, WaylandClient& client)
    : m_client(client)
    , m_background(request.background)
    , m_position { request.bounds.left, request.bounds.top }
    , m_size { request.bounds.width, request.bounds.height }
{
}

WaylandWindow::~WaylandWindow() = default;

void WaylandWindow::move(Point to)
{
    m_position = to;
    if (m_surface)
        m_surface->move(to);
}

void WaylandWindow::resize(Extent size)
{
    m_size = size;
    if (m_surface)
        m_surface->resize(size);
}

void WaylandWindow::show()
{
    if (m_surface)
        return;
    m_surface = std::make_unique<PaintedSurface>(m_client, PaintedSurface::Kind::window, window_role, m_size, m_position,
        [this](PixelBuffer& pixels, paint::DeviceScale scale) { paint(pixels, scale); });
}

// Hiding twice does no harm, and the position and size stay for the next show().
void WaylandWindow::hide()
{
    m_surface.reset();
}

void WaylandWindow::invalidate(Rect area)
{
    // The area only decides whether to redraw at all.
    if (m_surface && !area.empty())
        m_surface->invalidate();
}

// The whole window, every time: it is small, and a buffer handed back by
// the compositor holds an older picture.
void WaylandWindow::paint(PixelBuffer& pixels, paint::DeviceScale scale)
{
    BufferCanvas canvas(pixels, scale, m_client.text);
    Rect const whole { 0, 0, m_size.width, m_size.height };
    if (on_paint)
        on_paint(canvas, whole);
    else
        canvas.fill(whole, m_background);
}

}
