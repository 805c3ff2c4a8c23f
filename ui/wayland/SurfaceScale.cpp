/*
 * Keeps two facts the compositor tells of a surface, the output it entered last and its own scale
 * in 120ths, and works out the drawing scale from them on each call. A listener stores a fact only
 * when it differs and then calls on_change, so a handler that asks scale() already gets the new
 * answer. set_buffer() uses the viewport where there is one, else the whole buffer scale, never
 * both.
 */
#include "ui/wayland/SurfaceScale.h"

#include "ui/wayland/GuardedListener.h"
#include "ui/wayland/WaylandConnection.h"

#include <fractional-scale.h>
#include <viewporter.h>
#include <wayland-client.h>

#include <algorithm>

namespace ui::wayland {

namespace {
// Asks wp_viewport to show the buffer at its own size again.
constexpr std::int32_t unset_destination = -1;
// No screen is this dense: a larger scale told is taken as this one (its
// buffers' sizes stay far inside an int).
constexpr std::uint32_t finest_scale_120ths = 16 * DeviceScale::denominator;
}

SurfaceScale::SurfaceScale(WaylandConnection& connection, wl_surface* surface, std::uint32_t asked_for)
    : m_connection(connection)
    , m_surface(surface)
    , m_asked_for(asked_for)
{
    static constexpr wl_surface_listener surface_listener {
        .enter = guarded<&SurfaceScale::entered>,
        .leave = guarded<&SurfaceScale::left>,
#ifdef WL_SURFACE_PREFERRED_BUFFER_SCALE_SINCE_VERSION
        // Sent from a compositor version above the one bound: never here.
        .preferred_buffer_scale = nullptr,
        .preferred_buffer_transform = nullptr,
#endif
    };
    static constexpr wp_fractional_scale_v1_listener fractional_listener {
        .preferred_scale = guarded<&SurfaceScale::preferred_scale>,
    };
    // The surface's events carry this object from here on, so it has to outlive their dispatch;
    // the surface itself is not destroyed here.
    wl_surface_add_listener(m_surface, &surface_listener, this);
    if (auto* manager = m_connection.fractional_scale()) {
        m_fractional = wp_fractional_scale_manager_v1_get_fractional_scale(manager, m_surface);
        wp_fractional_scale_v1_add_listener(m_fractional, &fractional_listener, this);
        m_viewport = wp_viewporter_get_viewport(m_connection.viewporter(), m_surface);
    }
}

SurfaceScale::~SurfaceScale()
{
    if (m_viewport)
        wp_viewport_destroy(m_viewport);
    if (m_fractional)
        wp_fractional_scale_v1_destroy(m_fractional);
}

std::uint32_t SurfaceScale::output() const
{
    return m_entered ? m_entered : m_asked_for;
}

DeviceScale SurfaceScale::scale() const
{
    // A told scale wins: 180 stands for 180/120, one and a half, whatever the output's own whole
    // scale is.
    if (m_fractional && m_told_120ths > 0)
        return DeviceScale::in_120ths(m_told_120ths);
    if (!m_viewport && !m_connection.buffers_scale())
        return 1;
    // Name 0, or an output that is gone or not fully described, finds nothing and gets the largest
    // scale.
    auto const* output = m_connection.output(this->output());
    return output ? output->scale : m_connection.largest_scale();
}

void SurfaceScale::set_buffer(Extent logical)
{
    if (m_viewport) {
        bool const shown = logical.width > 0 && logical.height > 0;
        // The protocol takes a destination only when both numbers are positive or both are -1, so
        // one empty side unsets both.
        wp_viewport_set_destination(m_viewport, shown ? logical.width : unset_destination, shown ? logical.height : unset_destination);
    } else if (m_connection.buffers_scale()) {
        wl_surface_set_buffer_scale(m_surface, scale().rounded_up());
    }
}

void SurfaceScale::entered(void* self, wl_surface*, wl_output* proxy)
{
    auto& surface = *static_cast<SurfaceScale*>(self);
    auto const* output = surface.m_connection.output(proxy);
    if (!output || output->name == surface.m_entered)
        return;
    surface.m_entered = output->name;
    if (surface.on_change)
        surface.on_change();
}

// Still shown on the output it entered last, or nowhere: it stays drawn
// for that output.
void SurfaceScale::left(void*, wl_surface*, wl_output*) { }

void SurfaceScale::preferred_scale(void* self, wp_fractional_scale_v1*, std::uint32_t scale)
{
    auto& surface = *static_cast<SurfaceScale*>(self);
    // Bounded while still unsigned, so a huge value cannot turn negative in the int.
    auto const told = static_cast<int>(std::min(scale, finest_scale_120ths));
    if (told == surface.m_told_120ths)
        return;
    surface.m_told_120ths = told;
    if (surface.on_change)
        surface.on_change();
}

}
