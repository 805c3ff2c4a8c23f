#pragma once
// Where one surface is and how finely it is drawn: the output it entered
// last (the compositor tells), and the scale its buffers are drawn at. On a
// compositor that tells each surface its own scale, whole or fractional
// (wp_fractional_scale_v1), and shows a buffer at another size than its own
// (wp_viewporter), a buffer holds exactly the logical size times that scale
// and is shown at the logical size. Elsewhere the buffer is drawn at the
// whole scale of the output the surface is on, and says so.
//
// Before the compositor has said anything, the surface is drawn at the
// scale of the output it was asked for, else at the finest scale of all
// (sharp wherever it lands; drawn again once it is known).

#include "ui/Types.h"
#include "ui/paint/DeviceScale.h"

#include <cstdint>
#include <functional>

struct wl_output;
struct wl_surface;
struct wp_fractional_scale_v1;
struct wp_viewport;

namespace ui::wayland {

using paint::DeviceScale;

class WaylandConnection;

class SurfaceScale {
public:
    // For a surface just made, on the output of this registry name (0:
    // where the compositor chooses).
    SurfaceScale(WaylandConnection&, wl_surface*, std::uint32_t asked_for);
    ~SurfaceScale();
    SurfaceScale(SurfaceScale const&) = delete;
    SurfaceScale& operator=(SurfaceScale const&) = delete;

    // The registry name of the output it is on: the one it entered last,
    // else the one it was asked for (0: not known).
    std::uint32_t output() const;
    DeviceScale scale() const;
    // The size of a buffer for this many logical pixels.
    Extent buffer_size(Extent logical) const { return scale().pixels(logical); }
    // Tells how the next buffer, of buffer_size(logical), maps onto the
    // surface; goes with the next commit.
    void set_buffer(Extent logical);

    // Called when it entered an output, or was told another scale.
    std::function<void()> on_change;

private:
    static void entered(void* self, wl_surface*, wl_output*);
    static void left(void* self, wl_surface*, wl_output*);
    static void preferred_scale(void* self, wp_fractional_scale_v1*, std::uint32_t scale);

    WaylandConnection& m_connection;
    wl_surface* m_surface;
    std::uint32_t m_asked_for;
    std::uint32_t m_entered { 0 };
    wp_fractional_scale_v1* m_fractional { nullptr };
    wp_viewport* m_viewport { nullptr };
    int m_told_120ths { 0 }; // the fractional scale told, 0 until then
};

}
