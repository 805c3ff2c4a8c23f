/*
 * Opens the connection to the compositor, binds the globals the program uses and keeps the list of
 * outputs and seats current as they come and go. The registry's events arrive in global() and
 * global_remove(); an output's own events fill in its Output, which the lookups hand out only
 * after its first done event. Seats are just noted when announced, and bind_seat() binds one of
 * them. Changes are passed on through the on_ callbacks, which run inside event dispatch and after
 * the lists have been brought up to date.
 */
#include "ui/wayland/WaylandConnection.h"

#include "ui/wayland/GuardedListener.h"

#include <fractional-scale.h>
#include <layer-shell.h>
#include <viewporter.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ui::wayland {

namespace {

// The newest version of each interface this program speaks; it binds the
// lower of that and what the compositor offers.
constexpr std::uint32_t compositor_version_spoken = 4; // damage in buffer pixels
constexpr std::uint32_t shm_version_spoken = 1;
constexpr std::uint32_t seat_version_spoken = 5;       // the pointer's frames, release requests
constexpr std::uint32_t output_version_spoken = 3;     // scale, done, release
constexpr std::uint32_t layer_shell_version_spoken = 4; // the keyboard on demand
constexpr std::uint32_t fractional_scale_version_spoken = 1;
constexpr std::uint32_t viewporter_version_spoken = 1;
// Below this the output tells no scale and no end of its description.
constexpr std::uint32_t output_version_needed = 2;
constexpr std::uint32_t output_release_since = 3;
constexpr std::uint32_t buffer_scale_since = 3;
// Before this version the layer shell has no request that destroys it.
constexpr std::uint32_t layer_shell_destroy_since = 3;
// A seat is released (not only forgotten) since this version.
constexpr std::uint32_t seat_release_since = 5;

// Asking for more than the compositor offers is a protocol error, and more than the program speaks
// could bring events its listeners have no handler for. A seat offered at version 7 is bound at 5,
// one offered at 3 stays at 3.
template<class Proxy>
Proxy* bind(wl_registry* registry, std::uint32_t name, wl_interface const& interface, std::uint32_t offered, std::uint32_t spoken)
{
    return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, std::min(offered, spoken)));
}

// Compares the text: the announced name is a string from the wire, never the same pointer as the
// known one.
bool is(char const* interface, wl_interface const& known)
{
    return std::string_view(interface) == known.name;
}

void let_go(wl_seat* seat)
{
    if (wl_seat_get_version(seat) >= seat_release_since)
        wl_seat_release(seat);
    else
        wl_seat_destroy(seat);
}

}

Extent Output::logical_size() const
{
    // The quarter turns have the odd transform values 1, 3, 5 and 7, so the lowest bit tells them
    // all. A mode of 3840x2160 turned by 90 degrees at scale 2 becomes 2160x3840, then 1080x1920.
    bool const turned = transform & WL_OUTPUT_TRANSFORM_90; // 90 and 270 degrees, flipped or not
    Extent const upright = turned ? Extent { mode.height, mode.width } : mode;
    int const factor = std::max(scale, 1);
    return { upright.width / factor, upright.height / factor };
}

std::unique_ptr<WaylandConnection> WaylandConnection::open()
{
    // No fallback to a default socket name: an unset or empty variable
    // means no Wayland session, or a user who chose X11.
    char const* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name)
        return nullptr;
    auto* display = wl_display_connect(name);
    if (!display)
        return nullptr;
    // From here the object owns the display: an early return or an exception below disconnects it.
    std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
    // The first round trip brings the globals, the second what the bound
    // ones say of themselves (the outputs' modes and scales).
    for (int trip = 0; trip < 2; ++trip) {
        int const answered = wl_display_roundtrip(display);
        // Asked before the result is looked at, so what a listener kept is thrown even when the
        // round trip failed.
        rethrow_kept();
        if (answered < 0)
            return nullptr;
    }
    return connection;
}

WaylandConnection::WaylandConnection(wl_display* display)
    : m_display(display)
{
    static constexpr wl_registry_listener listener {
        .global = guarded<&WaylandConnection::global>,
        .global_remove = guarded<&WaylandConnection::global_remove>,
    };
    m_registry = wl_display_get_registry(m_display);
    // libwayland keeps the pointer to the listener, not a copy, which is why the table is static.
    wl_registry_add_listener(m_registry, &listener, this);
}

WaylandConnection::~WaylandConnection()
{
    // Everything bound goes before the registry, and the display last: a proxy cannot be destroyed
    // once its connection has been freed.
    for (auto const& output : m_outputs) {
        if (wl_output_get_version(output->proxy) >= output_release_since)
            wl_output_release(output->proxy);
        else
            wl_output_destroy(output->proxy);
    }
    if (m_seat)
        let_go(m_seat);
    if (m_fractional_scale)
        wp_fractional_scale_manager_v1_destroy(m_fractional_scale);
    if (m_viewporter)
        wp_viewporter_destroy(m_viewporter);
    // Freeing the proxy alone sends nothing; an older layer shell would not know the request.
    if (m_layer_shell && m_layer_shell_version >= layer_shell_destroy_since)
        zwlr_layer_shell_v1_destroy(m_layer_shell);
    else if (m_layer_shell)
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(m_layer_shell));
    if (m_shm)
        wl_shm_destroy(m_shm);
    if (m_compositor)
        wl_compositor_destroy(m_compositor);
    wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

bool WaylandConnection::buffers_scale() const
{
    // A surface has the version of the compositor global it was made from, and setting a buffer
    // scale below version 3 is a protocol error.
    return m_compositor_version >= buffer_scale_since;
}

wl_seat* WaylandConnection::bind_seat()
{
    // Binds the seat announced first among those still there, once; later calls return the same
    // one until global_remove() clears it. Null when there is no seat.
    if (!m_seat && !m_seats.empty()) {
        m_seat_name = m_seats.front().name;
        m_seat = bind<wl_seat>(m_registry, m_seat_name, wl_seat_interface, m_seats.front().version, seat_version_spoken);
    }
    return m_seat;
}

Output const* WaylandConnection::output(std::uint32_t name) const
{
    // An output still being described is passed over, so no caller sees a size or scale before the
    // first description is complete.
    auto const found = std::ranges::find_if(m_outputs, [&](auto const& output) { return output->name == name && output->described; });
    return found == m_outputs.end() ? nullptr : found->get();
}

Output const* WaylandConnection::output(wl_output* proxy) const
{
    auto const found = std::ranges::find_if(m_outputs, [&](auto const& output) { return output->proxy == proxy && output->described; });
    return found == m_outputs.end() ? nullptr : found->get();
}

Output const* WaylandConnection::first_output() const
{
    auto const first = std::ranges::find_if(m_outputs, [](auto const& output) { return output->described; });
    return first == m_outputs.end() ? nullptr : first->get();
}

int WaylandConnection::largest_scale() const
{
    // Also the answer when no output is described yet.
    int largest = 1;
    for (auto const& output : m_outputs) {
        if (output->described)
            largest = std::max(largest, output->scale);
    }
    return largest;
}

void WaylandConnection::global(void* self, wl_registry* registry, std::uint32_t name, char const* interface, std::uint32_t version)
{
    static constexpr wl_output_listener output_listener {
        .geometry = guarded<&WaylandConnection::output_geometry>,
        .mode = guarded<&WaylandConnection::output_mode>,
        .done = guarded<&WaylandConnection::output_done>,
        .scale = guarded<&WaylandConnection::output_scale>,
        .name = guarded<&WaylandConnection::output_name>,
        .description = guarded<&WaylandConnection::output_description>,
    };
    auto& connection = *static_cast<WaylandConnection*>(self);
    // Noted for each global, bound below or not.
    connection.m_offer.emplace(interface);
    // A second global of a kind that is bound once matches no branch and is left alone.
    if (is(interface, wl_compositor_interface) && !connection.m_compositor) {
        connection.m_compositor = bind<wl_compositor>(registry, name, wl_compositor_interface, version, compositor_version_spoken);
        connection.m_compositor_version = std::min(version, compositor_version_spoken);
    } else if (is(interface, wl_shm_interface) && !connection.m_shm) {
        connection.m_shm = bind<wl_shm>(registry, name, wl_shm_interface, version, shm_version_spoken);
    } else if (is(interface, wl_seat_interface)) {
        // Noted even while another seat is in use, as the one to turn to when that goes. The
        // callback runs only when no seat is bound.
        connection.m_seats.push_back({ name, version });
        if (!connection.m_seat && connection.on_seat_changed)
            connection.on_seat_changed();
    } else if (is(interface, zwlr_layer_shell_v1_interface) && !connection.m_layer_shell) {
        connection.m_layer_shell = bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, layer_shell_version_spoken);
        connection.m_layer_shell_version = std::min(version, layer_shell_version_spoken);
    } else if (is(interface, wp_fractional_scale_manager_v1_interface) && !connection.m_fractional_scale) {
        connection.m_fractional_scale = bind<wp_fractional_scale_manager_v1>(
            registry, name, wp_fractional_scale_manager_v1_interface, version, fractional_scale_version_spoken);
    } else if (is(interface, wp_viewporter_interface) && !connection.m_viewporter) {
        connection.m_viewporter = bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, viewporter_version_spoken);
    } else if (is(interface, wl_output_interface) && version >= output_version_needed) {
        // Held by pointer, so an Output stays at its address while the list grows; pointers from
        // output() hold until that output is removed.
        auto output = std::make_unique<Output>();
        output->name = name;
        output->proxy = bind<wl_output>(registry, name, wl_output_interface, version, output_version_spoken);
        // The events carry the connection, not the Output, so each handler looks its output up by
        // proxy. The name and description events begin with version 4, above the 3 bound here.
        wl_output_add_listener(output->proxy, &output_listener, &connection);
        connection.m_outputs.push_back(std::move(output));
    }
}

void WaylandConnection::global_remove(void* self, wl_registry*, std::uint32_t name)
{
    auto& connection = *static_cast<WaylandConnection*>(self);
    // Taken off the list first, so a bind_seat() from the callback cannot pick the seat that is
    // going. With seats A and B, losing A in use clears m_seat, the callback can bind B, and then
    // A is let go.
    if (std::erase_if(connection.m_seats, [&](auto const& seat) { return seat.name == name; })) {
        if (name == connection.m_seat_name && connection.m_seat) {
            auto* gone = std::exchange(connection.m_seat, nullptr);
            connection.m_seat_name = 0;
            if (connection.on_seat_changed)
                connection.on_seat_changed();
            // Only now, so the old proxy is still valid while the callback runs.
            let_go(gone);
        }
        // A registry name stands for one global at a time, so a seat's name need not be looked for
        // among the outputs.
        return;
    }
    auto const gone = std::ranges::find_if(connection.m_outputs, [&](auto const& output) { return output->name == name; });
    // Any other global that goes ends here, and what was bound from it is kept until the
    // destructor.
    if (gone == connection.m_outputs.end())
        return;
    if (wl_output_get_version((*gone)->proxy) >= output_release_since)
        wl_output_release((*gone)->proxy);
    else
        wl_output_destroy((*gone)->proxy);
    // Erased before the callback, so looking the name up from there finds nothing.
    connection.m_outputs.erase(gone);
    if (connection.on_output_removed)
        connection.on_output_removed(name);
}

// Unlike output(), this finds outputs not yet described too: the events before the first done have
// to reach them.
Output* WaylandConnection::find(wl_output* proxy)
{
    auto const found = std::ranges::find_if(m_outputs, [&](auto const& output) { return output->proxy == proxy; });
    return found == m_outputs.end() ? nullptr : found->get();
}

void WaylandConnection::output_geometry(void* self, wl_output* proxy, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
    std::int32_t, char const*, char const*, std::int32_t transform)
{
    if (auto* output = static_cast<WaylandConnection*>(self)->find(proxy))
        output->transform = transform;
}

void WaylandConnection::output_mode(void* self, wl_output* proxy, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t)
{
    auto* output = static_cast<WaylandConnection*>(self)->find(proxy);
    // A compositor may list modes that are not in use; only the current one counts.
    if (output && (flags & WL_OUTPUT_MODE_CURRENT))
        output->mode = { width, height };
}

void WaylandConnection::output_scale(void* self, wl_output* proxy, std::int32_t factor)
{
    // Never below 1, so largest_scale() and the surfaces drawn at this scale get a usable factor.
    if (auto* output = static_cast<WaylandConnection*>(self)->find(proxy))
        output->scale = std::max(factor, 1);
}

// The output's description is complete: its size or scale may have
// changed, or it may be the first to come.
void WaylandConnection::output_done(void* self, wl_output* proxy)
{
    auto& connection = *static_cast<WaylandConnection*>(self);
    auto* output = connection.find(proxy);
    if (!output)
        return;
    // Set before the callback, so output() finds it from there. It is not cleared again: a later
    // change is written into the same Output, and its done event reports it anew.
    output->described = true;
    if (connection.on_output_described)
        connection.on_output_described(output->name);
}

}
