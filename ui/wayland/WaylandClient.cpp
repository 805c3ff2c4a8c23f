/*
 * Hands each turn, output change and question about waiting on to the registered surfaces, and
 * keeps the windows and boxes stacked. The lists hold plain pointers they do not own, so a surface
 * has to be taken out before it dies. Each change to the windows or boxes runs restack(), which
 * works the whole order out again instead of adjusting it.
 */
#include "ui/wayland/WaylandClient.h"

#include "ui/wayland/PaintedSurface.h"
#include "ui/wayland/WaylandConnection.h"

#include <algorithm>

namespace ui::wayland {

DeviceScale WaylandClient::scale_of(wl_surface const* surface) const
{
    for (auto const* painted : { &m_windows, &m_boxes }) {
        auto const found = std::ranges::find_if(*painted, [&](auto const* each) { return each->surface() == surface; });
        if (found != painted->end())
            return (*found)->scale();
    }
    return {};
}

void WaylandClient::add(ClientSurface& surface)
{
    m_surfaces.push_back(&surface);
}

void WaylandClient::remove(ClientSurface const& surface)
{
    std::erase(m_surfaces, &surface);
}

void WaylandClient::update_all()
{
    if (m_behind)
        return;
    // An update() that added or removed a surface would break this walk over the list.
    for (auto* surface : m_surfaces)
        surface->update();
}

bool WaylandClient::settled() const
{
    return std::ranges::all_of(m_surfaces, [](auto const* surface) { return surface->settled(); });
}

std::optional<std::int64_t> WaylandClient::wake_at() const
{
    std::optional<std::int64_t> earliest;
    for (auto const* surface : m_surfaces) {
        auto const at = surface->wake_at();
        if (at && (!earliest || *at < *earliest))
            earliest = at;
    }
    return earliest;
}

void WaylandClient::window_closed(std::uint32_t output)
{
    if (output == m_window_output)
        m_window_output = 0;
}

void WaylandClient::output_described(std::uint32_t output)
{
    for (auto* surface : m_surfaces)
        surface->output_described(output);
}

void WaylandClient::output_removed(std::uint32_t output)
{
    if (output == m_window_output)
        m_window_output = 0;
    for (auto* surface : m_surfaces)
        surface->output_removed(output);
}

void WaylandClient::add_window(PaintedSurface& window)
{
    m_windows.push_back(&window);
    restack();
}

void WaylandClient::add_box(PaintedSurface& box)
{
    m_boxes.push_back(&box);
    restack();
}

void WaylandClient::remove_painted(PaintedSurface const& surface)
{
    std::erase(m_windows, &surface);
    std::erase(m_boxes, &surface);
    restack();
}

void WaylandClient::restack()
{
    // With boxes A and B open, the windows are lowered, A is hidden and B shown; once B is
    // removed, A shows again; once A is removed too, the windows step back up.
    for (auto* window : m_windows)
        window->set_lowered(!m_boxes.empty());
    for (auto* box : m_boxes)
        box->set_hidden(box != m_boxes.back());
}

}
