#pragma once
// A surface of the layer shell on an output the program names, or on the
// one the compositor chooses (the one the user works on), placed by the
// program itself: anchored to edges of the area panels leave free and moved
// by margins from them, or centred there when anchored to none. When the
// compositor closes it, it tells when it may be made again (see
// CloseBackoff); its owner makes it again (remake), with the same role,
// size and margins, on the output the owner names.

#include "ui/Types.h"
#include "ui/wayland/CloseBackoff.h"
#include "ui/wayland/SurfaceScale.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct wl_buffer;
struct wl_surface;
struct zwlr_layer_surface_v1;

namespace ui::wayland {

class WaylandConnection;

// What the surface asks of the compositor, besides its size and margins.
struct LayerRole {
    std::uint32_t layer { 0 };    // zwlr_layer_shell_v1's layer
    std::uint32_t anchor { 0 };   // the edges it keeps to; none: centred
    std::uint32_t keyboard { 0 }; // its keyboard interactivity
    bool takes_pointer { false }; // false: clicks go to the window under it
    char const* scope { "" };     // the namespace compositors' rules name it by
};

class LayerSurface {
public:
    // On the output of this registry name (0: where the compositor chooses).
    LayerSurface(WaylandConnection&, LayerRole, Extent size, Point margin = {}, std::uint32_t output = 0);
    ~LayerSurface();
    LayerSurface(LayerSurface const&) = delete;
    LayerSurface& operator=(LayerSurface const&) = delete;

    wl_surface* surface() const { return m_surface; }
    // The compositor has told its size: buffers may be attached.
    bool configured() const { return m_configured; }
    // The size it told, in logical pixels (for sides anchored to both
    // edges, the free area's).
    Extent configured_size() const { return m_configured_size; }
    // The compositor has closed it; it is made again by remake(), not
    // before remake_at().
    bool closed() const { return m_closed; }
    // While closed, the time (on the monotonic clock) to make it again.
    std::optional<std::int64_t> remake_at() const;
    // A buffer has been attached since it was made: it can be on the screen.
    bool has_buffer() const { return m_has_buffer; }
    // The registry name of the output it is on (0: not known yet), and the
    // scale it is drawn at there.
    std::uint32_t output() const { return m_scale ? m_scale->output() : 0; }
    DeviceScale scale() const { return m_scale ? m_scale->scale() : DeviceScale {}; }
    // The size of a buffer for its logical size at that scale.
    Extent buffer_size(Extent logical) const { return scale().pixels(logical); }

    // Each change goes with the next commit.
    void set_size(Extent);
    // The distance from the top and left edges it is anchored to.
    void set_margin(Point top_left);
    void set_keyboard(std::uint32_t interactivity);
    // A buffer of buffer_size(logical), all of it new.
    void attach(wl_buffer*, Extent logical);
    void commit();

    // Moves it to another layer (made again where the compositor cannot).
    void set_layer(std::uint32_t layer);

    // Makes the surface again, unconfigured, on the output of this
    // registry name (0, or one gone: where the compositor chooses).
    void remake(std::uint32_t output);
    // Takes it off the screen until remade.
    void unmake();

    // Called after each configure event, once it is acknowledged.
    std::function<void()> on_configure;
    // Called when it entered an output, or was told another scale.
    std::function<void()> on_output;

private:
    static void configure(void* self, zwlr_layer_surface_v1*, std::uint32_t serial, std::uint32_t width, std::uint32_t height);
    static void compositor_closed(void* self, zwlr_layer_surface_v1*);
    void make();

    WaylandConnection& m_connection;
    LayerRole m_role;
    Extent m_size;
    Point m_margin;
    std::uint32_t m_output; // the one asked for
    wl_surface* m_surface { nullptr };
    std::unique_ptr<SurfaceScale> m_scale;
    zwlr_layer_surface_v1* m_layer_surface { nullptr };
    bool m_configured { false };
    Extent m_configured_size {};
    bool m_closed { false };
    bool m_has_buffer { false };
    CloseBackoff m_backoff;
    std::int64_t m_remake_at { 0 };
};

}
