#include "ui/wayland/WaylandWindow.h"

#include "ui/wayland/PaintedSurface.h"

#include <layer-shell.h>

namespace ui::wayland {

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

WaylandWindow::WaylandWindow(WindowRequest const& request, Session& session)
    : m_session(session)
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
    m_surface = std::make_unique<PaintedSurface>(m_session, PaintedSurface::Kind::window, window_role, m_size, m_position,
        [this](ShmPixels const& pixels, int scale) { paint(pixels, scale); });
}

void WaylandWindow::hide()
{
    m_surface.reset();
}

void WaylandWindow::invalidate(Rect area)
{
    if (m_surface && !area.empty())
        m_surface->invalidate();
}

void WaylandWindow::paint(ShmPixels const& pixels, int)
{
    std::uint32_t const fill = 0xff000000u | std::uint32_t { m_background.red } << 16 | std::uint32_t { m_background.green } << 8 | m_background.blue;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.pixels[y * pixels.stride + x] = fill;
}

}
