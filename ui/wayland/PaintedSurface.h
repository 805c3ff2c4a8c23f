#pragma once
// A layer surface its owner draws into shared-memory buffers at the scale
// of the output it is on (drawn again when it lands on another, or the
// scale changes). A window stays on the client's windows' output; a box
// goes where the compositor chooses. Changes wait for the client's turn
// before the loop sleeps, where the surface is made again if the compositor
// closed it, drawn if it was invalidated or made again, and committed once
// with its new place. When there is no memory to draw into, it tries again
// a few times a second, and throws NoMemoryToDraw once that has gone on too
// long.

#include "ui/wayland/LayerSurface.h"
#include "ui/wayland/ShmBuffers.h"
#include "ui/wayland/WaylandClient.h"

#include <functional>

namespace ui::wayland {

class PaintedSurface final : public ClientSurface {
public:
    // Draws the whole surface into pixels of `scale` device pixels per
    // logical pixel.
    using Paint = std::function<void(PixelBuffer&, DeviceScale)>;

    // A window or a box: the client keeps boxes above windows.
    enum class Kind { window, box };

    PaintedSurface(WaylandClient&, Kind, LayerRole, Extent size, Point margin, Paint);
    ~PaintedSurface() override;

    wl_surface* surface() const { return m_layer.surface(); }
    DeviceScale scale() const { return m_layer.scale(); }
    void move(Point top_left) { m_margin = top_left; }
    void resize(Extent);
    void invalidate() { m_dirty = true; }
    void set_keyboard(std::uint32_t interactivity);
    // Below ordinary windows (on the bottom layer) or back on its own layer.
    void set_lowered(bool);
    // Off the screen, or back on it.
    void set_hidden(bool);

    void update() override;
    bool settled() const override { return m_hidden || (m_layer.configured() && !m_remake); }
    void output_described(std::uint32_t output) override;
    void output_removed(std::uint32_t output) override;
    std::optional<std::int64_t> wake_at() const override;

private:
    void draw(std::int64_t now);
    // Where it is made: a window on the windows' output, a box where the
    // compositor chooses.
    std::uint32_t home_output() const;
    void entered_output();

    WaylandClient& m_client;
    Kind m_kind;
    LayerRole m_role;
    LayerSurface m_layer;
    ShmBuffers m_buffers;
    Paint m_paint;
    Extent m_size;
    Point m_margin;
    Point m_margin_sent;
    DeviceScale m_drawn_scale;
    bool m_dirty { true };
    bool m_remake { false };
    bool m_hidden { false };
    bool m_lowered { false };
    bool m_changed { false }; // settings sent that wait for a commit
    std::optional<std::int64_t> m_short_of_memory_since; // the first try in a row that failed
    std::int64_t m_draw_again_at { 0 };                 // while short of memory
};

}
