/*
 * Gets a size by asking instead of computing: a background surface without content is anchored to
 * all four edges, and each configure it receives is stored. update() remakes that surface after
 * the compositor closes it or the windows' output changes, and size() falls back on an output's
 * full size when the stored one does not count.
 */
#include "ui/wayland/FreeArea.h"

#include "ui/posix/MonotonicClock.h"
#include "ui/wayland/LayerSurface.h"
#include "ui/wayland/WaylandConnection.h"

#include <layer-shell.h>

namespace ui::wayland {

namespace {
constexpr char const* free_area_scope = "vigia-pausa-free-area";

LayerRole const free_area_role {
    .layer = ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND,
    .anchor = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT
        | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT,
    .keyboard = ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE,
    .takes_pointer = false,
    .scope = free_area_scope,
};
}

FreeArea::FreeArea(WaylandClient& client)
    : m_client(client)
    , m_surface(std::make_unique<LayerSurface>(client.connection, free_area_role, Extent {}, Point {}, client.window_output()))
    , m_made_on(client.window_output())
{
    // A configure with a zero side gives no area, so the last usable size stays in force.
    m_surface->on_configure = [this] {
        auto const told = m_surface->configured_size();
        if (told.width > 0 && told.height > 0) {
            m_told = told;
            m_told_elsewhere = false;
        }
    };
    m_client.add(*this);
}

FreeArea::~FreeArea()
{
    // Runs before the members are destroyed, so the client's list no longer holds this object when
    // m_surface goes.
    m_client.remove(*this);
}

Extent FreeArea::size() const
{
    if (m_told.width > 0 && !m_told_elsewhere)
        return m_told;
    // Not told on this output yet: its whole size, else the last size told
    // while there is no output at all.
    auto const& connection = m_client.connection;
    auto const* output = connection.output(m_client.window_output());
    if (!output)
        output = connection.first_output();
    return output ? output->logical_size() : m_told;
}

void FreeArea::update()
{
    if (!m_surface->closed() && m_made_on == m_client.window_output())
        return;
    if (!m_client.connection.first_output())
        return;
    // remake_at() is empty unless the compositor closed the surface, so a mere change of output is
    // followed without delay.
    if (auto const at = m_surface->remake_at(); at && *at > posix::monotonic_ms())
        return;
    m_made_on = m_client.window_output();
    m_surface->remake(m_made_on);
}

bool FreeArea::settled() const
{
    return m_surface->configured() && m_made_on == m_client.window_output();
}

void FreeArea::output_removed(std::uint32_t output)
{
    // m_told is kept, not cleared: size() still returns it when no output is left.
    if (output == m_made_on)
        m_told_elsewhere = true;
}

std::optional<std::int64_t> FreeArea::wake_at() const
{
    return m_surface->remake_at();
}

}
