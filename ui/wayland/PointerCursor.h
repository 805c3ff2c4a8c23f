#pragma once
// The arrow the pointer shows over the program's surfaces that take it: the
// user's cursor theme's (XCURSOR_THEME, else the default theme) at the
// user's size (XCURSOR_SIZE, else 24) times the scale of the surface under
// it. The theme is loaded when the pointer first enters such a surface, and
// again only for another scale.

#include "ui/paint/DeviceScale.h"

#include <cstdint>

struct wl_cursor_theme;
struct wl_pointer;
struct wl_surface;

namespace ui::wayland {

using paint::DeviceScale;

class WaylandConnection;

// The cursor's size in logical pixels that XCURSOR_SIZE asks for: a whole
// number from 1 to 256, else the usual 24.
int cursor_size(char const* asked);

class PointerCursor {
public:
    explicit PointerCursor(WaylandConnection&);
    ~PointerCursor();
    PointerCursor(PointerCursor const&) = delete;
    PointerCursor& operator=(PointerCursor const&) = delete;

    // The pointer entered a surface drawn at `scale` (the serial of that
    // event): the arrow shows there, sharp at that scale. Where the theme
    // has no arrow, the compositor's cursor stays.
    void show(wl_pointer*, std::uint32_t serial, DeviceScale);

private:
    WaylandConnection& m_connection;
    wl_cursor_theme* m_theme { nullptr };
    int m_theme_scale { 0 }; // the whole scale it was loaded for
    wl_surface* m_surface { nullptr };
};

}
