/*
 * Puts the first image of the theme's arrow on a surface of its own and names that surface as the
 * pointer's image. Each show() picks a whole scale, loads the theme if it has none for that scale,
 * finds an arrow, fills the surface and passes it on with the enter event's serial. Theme and
 * surface are kept between calls. When no arrow is found, show() returns before it touches the
 * surface.
 */
#include "ui/wayland/PointerCursor.h"

#include "ui/wayland/WaylandConnection.h"

#include <wayland-client.h>
#include <wayland-cursor.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace ui::wayland {

namespace {
constexpr int usual_cursor_size = 24;
constexpr int largest_cursor_size = 256;
// The arrow's names, as themes old and new call it.
constexpr std::array<char const*, 2> arrow_names { "left_ptr", "default" };
// Damage in buffer pixels came with this version of wl_surface.
constexpr std::uint32_t damage_buffer_since = 4;
}

int cursor_size(char const* asked)
{
    if (!asked)
        return usual_cursor_size;
    std::string_view const text(asked);
    int size = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // The whole text must be a number in range: "48" gives 48, while "48px", "0" and "257" all
    // give 24.
    if (error != std::errc {} || end != text.data() + text.size() || size < 1 || size > largest_cursor_size)
        return usual_cursor_size;
    return size;
}

PointerCursor::PointerCursor(WaylandConnection& connection)
    : m_connection(connection)
{
}

PointerCursor::~PointerCursor()
{
    // The surface goes before the theme, which owns the buffer attached to it.
    if (m_surface)
        wl_surface_destroy(m_surface);
    if (m_theme)
        wl_cursor_theme_destroy(m_theme);
}

void PointerCursor::show(wl_pointer* pointer, std::uint32_t serial, DeviceScale surface_scale)
{
    // A whole scale at least as fine: the compositor scales it down.
    int const scale = m_connection.buffers_scale() ? surface_scale.rounded_up() : 1;
    if (!m_theme || scale != m_theme_scale) {
        if (m_theme)
            wl_cursor_theme_destroy(m_theme);
        // A size of 24 at scale 2 asks for images of 48 pixels. A failed load leaves null, so the
        // next show() tries again even at the same scale.
        m_theme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), cursor_size(std::getenv("XCURSOR_SIZE")) * scale, m_connection.shm());
        m_theme_scale = scale;
    }
    wl_cursor* arrow = nullptr;
    for (std::size_t i = 0; m_theme && !arrow && i < arrow_names.size(); ++i)
        arrow = wl_cursor_theme_get_cursor(m_theme, arrow_names[i]);
    if (!arrow || arrow->image_count == 0)
        return;
    auto* image = arrow->images[0];
    auto* buffer = wl_cursor_image_get_buffer(image);
    if (!buffer)
        return;
    auto const width = static_cast<std::int32_t>(image->width);
    auto const height = static_cast<std::int32_t>(image->height);
    // A theme without the size asked for may give one the scale does not
    // divide: shown one pixel a pixel then, larger.
    int const buffer_scale = width % scale == 0 && height % scale == 0 ? scale : 1;
    if (!m_surface)
        m_surface = wl_compositor_create_surface(m_connection.compositor());
    // The protocol wants a buffer's sides to be multiples of its scale. An image of 48 by 48 at
    // scale 2 shows as 24 by 24; one of 64 by 64 at scale 3 falls back to 1.
    if (m_connection.buffers_scale())
        wl_surface_set_buffer_scale(m_surface, buffer_scale);
    wl_surface_attach(m_surface, buffer, 0, 0);
    if (wl_surface_get_version(m_surface) >= damage_buffer_since)
        wl_surface_damage_buffer(m_surface, 0, 0, width, height);
    else
        wl_surface_damage(m_surface, 0, 0, width, height);
    wl_surface_commit(m_surface);
    // The hotspot is counted in surface units, not buffer pixels: pixel 8 at buffer scale 2
    // becomes 4.
    wl_pointer_set_cursor(pointer, serial, m_surface, static_cast<std::int32_t>(image->hotspot_x) / buffer_scale,
        static_cast<std::int32_t>(image->hotspot_y) / buffer_scale);
}

}
