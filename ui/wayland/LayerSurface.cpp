/*
 * Wraps one wl_surface and its layer-shell role so that both can be thrown away and built again
 * while the object lives on. make() builds them from the stored role, size, margin and output, and
 * the setters update those same members, so a remade surface comes back with the latest values.
 * The first commit has no buffer; the compositor's configure is acknowledged and passed to
 * on_configure. A close only sets flags and the time for the next attempt: the owner reads
 * remake_at() and calls remake().
 */
#include "ui/wayland/LayerSurface.h"

#include "ui/posix/MonotonicClock.h"
#include "ui/wayland/GuardedListener.h"
#include "ui/wayland/WaylandConnection.h"

#include <layer-shell.h>
#include <wayland-client.h>

namespace ui::wayland {

namespace {
// Damage in buffer pixels came with this version of wl_surface.
constexpr std::uint32_t damage_buffer_since = 4;
// Before this version a surface's layer is fixed when it is made.
constexpr std::uint32_t set_layer_since = 2;

// A negative side cast straight to unsigned would ask for a huge surface: -1 would become
// 4294967295. Zero leaves that side to the compositor.
std::uint32_t unsigned_side(int side)
{
    return side > 0 ? static_cast<std::uint32_t>(side) : 0;
}
}

LayerSurface::LayerSurface(WaylandConnection& connection, LayerRole role, Extent size, Point margin, std::uint32_t output)
    : m_connection(connection)
    , m_role(role)
    , m_size(size)
    , m_margin(margin)
    , m_output(output)
{
    make();
}

LayerSurface::~LayerSurface()
{
    unmake();
}

void LayerSurface::make()
{
    static constexpr zwlr_layer_surface_v1_listener listener {
        .configure = guarded<&LayerSurface::configure>,
        .closed = guarded<&LayerSurface::compositor_closed>,
    };
    // The lookup finds nothing for 0 or for an output that has gone. The surface is then made with
    // a null output, which lets the compositor choose, and the scale is given 0 to match.
    auto const* output = m_connection.output(m_output);
    m_surface = wl_compositor_create_surface(m_connection.compositor());
    m_scale = std::make_unique<SurfaceScale>(m_connection, m_surface, output ? m_output : 0);
    // on_output is looked up when the change arrives, so the owner may set it after construction.
    m_scale->on_change = [this] {
        if (on_output)
            on_output();
    };
    if (!m_role.takes_pointer) {
        // An empty region lets pointer input through to what lies below; a null region would mean
        // the whole surface takes it. The compositor copies the region, so it can be destroyed at
        // once.
        auto* nothing = wl_compositor_create_region(m_connection.compositor());
        wl_surface_set_input_region(m_surface, nothing);
        wl_region_destroy(nothing);
    }
    m_layer_surface = zwlr_layer_shell_v1_get_layer_surface(
        m_connection.layer_shell(), m_surface, output ? output->proxy : nullptr, m_role.layer, m_role.scope);
    zwlr_layer_surface_v1_add_listener(m_layer_surface, &listener, this);
    zwlr_layer_surface_v1_set_anchor(m_layer_surface, m_role.anchor);
    zwlr_layer_surface_v1_set_keyboard_interactivity(m_layer_surface, m_role.keyboard);
    zwlr_layer_surface_v1_set_size(m_layer_surface, unsigned_side(m_size.width), unsigned_side(m_size.height));
    // The protocol's order is top, right, bottom, left: a margin of x 10, y 20 is sent as 20, 0,
    // 0, 10.
    zwlr_layer_surface_v1_set_margin(m_layer_surface, m_margin.y, 0, 0, m_margin.x);
    m_configured = false;
    m_closed = false;
    m_has_buffer = false;
    // The first commit carries no buffer: the compositor answers it with
    // the first configure.
    wl_surface_commit(m_surface);
}

void LayerSurface::unmake()
{
    // The role object goes before the wl_surface it belongs to, and so does m_scale, which was
    // given that surface.
    if (m_layer_surface)
        zwlr_layer_surface_v1_destroy(m_layer_surface);
    m_scale.reset();
    if (m_surface)
        wl_surface_destroy(m_surface);
    m_layer_surface = nullptr;
    m_surface = nullptr;
    m_configured = false;
}

void LayerSurface::remake(std::uint32_t output)
{
    // m_backoff is left alone here, so closings in a row are still counted across remakes.
    unmake();
    m_output = output;
    make();
}

std::optional<std::int64_t> LayerSurface::remake_at() const
{
    return m_closed ? std::optional(m_remake_at) : std::nullopt;
}

void LayerSurface::set_layer(std::uint32_t layer)
{
    if (layer == m_role.layer)
        return;
    // Stored before the version check, because the remake below reads the layer from m_role.
    m_role.layer = layer;
    if (!m_layer_surface)
        return;
    if (zwlr_layer_surface_v1_get_version(m_layer_surface) >= set_layer_since)
        zwlr_layer_surface_v1_set_layer(m_layer_surface, layer);
    else
        remake(output());
}

void LayerSurface::set_size(Extent size)
{
    m_size = size;
    // Takes effect with the next commit(), as margin and keyboard changes do.
    if (m_layer_surface)
        zwlr_layer_surface_v1_set_size(m_layer_surface, unsigned_side(size.width), unsigned_side(size.height));
}

void LayerSurface::set_margin(Point top_left)
{
    m_margin = top_left;
    if (m_layer_surface)
        zwlr_layer_surface_v1_set_margin(m_layer_surface, top_left.y, 0, 0, top_left.x);
}

void LayerSurface::set_keyboard(std::uint32_t interactivity)
{
    m_role.keyboard = interactivity;
    if (m_layer_surface)
        zwlr_layer_surface_v1_set_keyboard_interactivity(m_layer_surface, interactivity);
}

// The whole buffer is marked as damaged, and nothing reaches the screen until commit().
void LayerSurface::attach(wl_buffer* buffer, Extent logical)
{
    auto const buffer_size = m_scale->buffer_size(logical);
    m_scale->set_buffer(logical);
    wl_surface_attach(m_surface, buffer, 0, 0);
    m_has_buffer = buffer != nullptr;
    if (wl_surface_get_version(m_surface) >= damage_buffer_since)
        wl_surface_damage_buffer(m_surface, 0, 0, buffer_size.width, buffer_size.height);
    else
        wl_surface_damage(m_surface, 0, 0, buffer_size.width, buffer_size.height);
}

void LayerSurface::commit()
{
    if (m_surface)
        wl_surface_commit(m_surface);
}

void LayerSurface::configure(void* self, zwlr_layer_surface_v1* layer_surface, std::uint32_t serial, std::uint32_t width, std::uint32_t height)
{
    auto& surface = *static_cast<LayerSurface*>(self);
    // Acknowledged before on_configure runs, since that callback may commit content meant for this
    // configure.
    zwlr_layer_surface_v1_ack_configure(layer_surface, serial);
    // Only the first configure after a make counts as being shown; later ones, such as a change of
    // size, must not restart the time the surface has lived.
    if (!surface.m_configured)
        surface.m_backoff.shown(posix::monotonic_ms());
    surface.m_configured = true;
    surface.m_configured_size = { static_cast<int>(width), static_cast<int>(height) };
    if (surface.on_configure)
        surface.on_configure();
}

void LayerSurface::compositor_closed(void* self, zwlr_layer_surface_v1*)
{
    auto& surface = *static_cast<LayerSurface*>(self);
    // The proxies stay until remake() or the destructor, so they are not destroyed inside their
    // own event.
    surface.m_closed = true;
    surface.m_configured = false;
    surface.m_remake_at = surface.m_backoff.closed(posix::monotonic_ms());
}

}
