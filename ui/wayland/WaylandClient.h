#pragma once
// The program as a Wayland client, as its windows and boxes share it: the
// connection, the seat's input, the output the windows are on, and a turn
// before the loop sleeps in which each of the client's surfaces is brought
// up to date (made again if it was closed, drawn if it changed, committed
// once). While the compositor has not read what was sent, no turn sends
// more: a program whose clock runs ahead, or a compositor that stalls, never
// fills the connection (which ends a Wayland client).
//
// It also keeps the boxes above everything else the program shows, in a way
// that does not hang on how a compositor stacks the surfaces of one layer:
// while a box is open the windows step down below ordinary windows, and
// only the newest box is shown (the one that takes input); an older one
// comes back when the newer is answered.
//
// The windows go where the compositor puts a new surface (the output the
// user works on) and stay on that output; when it goes, or the compositor
// closes them there, they go where it chooses again. Each box goes where
// the compositor chooses.

#include "ui/paint/DeviceScale.h"

#include <cstdint>
#include <optional>
#include <vector>

struct wl_surface;

namespace ui::paint {
class TextRenderer;
}

namespace ui::wayland {

using paint::DeviceScale;
using paint::TextRenderer;

class PaintedSurface;
class SeatInput;
class WaylandConnection;

// A surface of the client's that its turn brings up to date.
class ClientSurface {
public:
    virtual ~ClientSurface() = default;
    // Makes the surface again, draws and commits what changed.
    virtual void update() = 0;
    // It is on the screen as the compositor configured it (or hidden on
    // purpose): nothing of it waits for the compositor.
    virtual bool settled() const = 0;
    // An output described itself anew (its size or scale may have
    // changed), or went away; by its registry name.
    virtual void output_described(std::uint32_t output) = 0;
    virtual void output_removed(std::uint32_t output) = 0;
    // When something of it waits for a time (to be made again, or drawn
    // again after memory was short), that time on the monotonic clock.
    virtual std::optional<std::int64_t> wake_at() const = 0;
};

class WaylandClient {
public:
    WaylandClient(WaylandConnection& to_compositor, SeatInput& seat_input, TextRenderer& text_renderer)
        : connection(to_compositor)
        , input(seat_input)
        , text(text_renderer)
    {
    }

    // Logical pixels stand for the same length at every output scale: the
    // layout is made for this many of them per inch.
    static constexpr int pixels_per_inch = 96;

    WaylandConnection& connection;
    SeatInput& input;
    TextRenderer& text;

    // The registry name of the output the windows are on: the one a window
    // entered last (0 before, and once it has gone, or the compositor
    // closed a window there: it shows nothing there any more).
    std::uint32_t window_output() const { return m_window_output; }
    void window_entered(std::uint32_t output) { m_window_output = output; }
    void window_closed(std::uint32_t output);
    // The scale a surface of the program is drawn at (1 for none of them).
    DeviceScale scale_of(wl_surface const*) const;

    void add(ClientSurface&);
    void remove(ClientSurface const&);
    // Brings every surface up to date, unless the compositor is behind.
    void update_all();
    // Every surface is settled.
    bool settled() const;
    // The earliest time a surface waits for, if one waits.
    std::optional<std::int64_t> wake_at() const;
    // Whether the compositor has read all that was sent (the connection
    // took it all when last flushed).
    void set_behind(bool behind) { m_behind = behind; }
    void output_described(std::uint32_t output);
    void output_removed(std::uint32_t output);

    // The program's windows and its open boxes, in the order they came.
    void add_window(PaintedSurface&);
    void add_box(PaintedSurface&);
    void remove_painted(PaintedSurface const&);

private:
    void restack();

    std::vector<ClientSurface*> m_surfaces;
    bool m_behind { false };
    std::uint32_t m_window_output { 0 };
    std::vector<PaintedSurface*> m_windows;
    std::vector<PaintedSurface*> m_boxes; // oldest first
};

}
