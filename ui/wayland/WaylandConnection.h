#pragma once
// The one connection to the Wayland compositor: what its registry offers,
// the globals the native backend binds, and the outputs as they describe
// themselves, kept current from the compositor's events.

#include "ui/Types.h"
#include "ui/wayland/WaylandOffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct wl_compositor;
struct wl_display;
struct wl_output;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct zwlr_layer_shell_v1;

namespace ui::wayland {

struct Output {
    std::uint32_t name { 0 }; // the registry's name for it
    wl_output* proxy { nullptr };
    int scale { 1 };         // device pixels per logical pixel
    Extent mode {};          // the current mode, in device pixels
    std::int32_t transform { 0 };
    bool described { false }; // its first description is complete

    // Its size in logical pixels, as the user sees it (turned, and scaled).
    Extent logical_size() const;
};

class WaylandConnection {
public:
    // Connects to the compositor WAYLAND_DISPLAY names and learns what it
    // offers; null when the variable is unset or empty or nothing answers.
    static std::unique_ptr<WaylandConnection> open();
    ~WaylandConnection();
    WaylandConnection(WaylandConnection const&) = delete;
    WaylandConnection& operator=(WaylandConnection const&) = delete;

    WaylandOffer const& offer() const { return m_offer; }

    wl_display* display() const { return m_display; }
    wl_compositor* compositor() const { return m_compositor; }
    // Surfaces take buffers at an output's scale (else one pixel a pixel).
    bool buffers_scale() const;
    wl_shm* shm() const { return m_shm; }
    // Binds the seat (the first announced of those still there) unless one
    // is bound, and gives it; null while there is none. Its listener must
    // be added before the next round trip, or its first events are lost.
    wl_seat* bind_seat();
    // Called when the bound seat has gone (it is destroyed once this
    // returns), or a seat came while none was bound: bind_seat() then gives
    // the one to use.
    std::function<void()> on_seat_changed;
    zwlr_layer_shell_v1* layer_shell() const { return m_layer_shell; }
    std::uint32_t layer_shell_version() const { return m_layer_shell_version; }
    // Surfaces told their own fractional scale, and shown at another size
    // than their buffers': both or neither.
    wp_fractional_scale_manager_v1* fractional_scale() const { return m_viewporter ? m_fractional_scale : nullptr; }
    wp_viewporter* viewporter() const { return m_fractional_scale ? m_viewporter : nullptr; }

    // An output by its registry name, or the one a proxy stands for, once
    // it has described itself; null when there is none such (any more).
    Output const* output(std::uint32_t name) const;
    Output const* output(wl_output*) const;
    // The earliest announced output still there that has described itself.
    Output const* first_output() const;
    // The finest whole scale of the outputs (1 without any).
    int largest_scale() const;
    // Called when an output has described itself anew (its size or scale
    // may have changed), and when one has gone, by its registry name.
    std::function<void(std::uint32_t name)> on_output_described;
    std::function<void(std::uint32_t name)> on_output_removed;

private:
    WaylandConnection(wl_display*);
    static void global(void* self, wl_registry*, std::uint32_t name, char const* interface, std::uint32_t version);
    static void global_remove(void* self, wl_registry*, std::uint32_t name);
    static void output_geometry(void* self, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
        char const*, char const*, std::int32_t transform);
    static void output_mode(void* self, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t);
    static void output_done(void* self, wl_output*);
    static void output_scale(void* self, wl_output*, std::int32_t factor);
    static void output_name(void*, wl_output*, char const*) {}
    static void output_description(void*, wl_output*, char const*) {}
    Output* find(wl_output*);

    wl_display* m_display;
    wl_registry* m_registry { nullptr };
    WaylandOffer m_offer;
    wl_compositor* m_compositor { nullptr };
    std::uint32_t m_compositor_version { 0 };
    wl_shm* m_shm { nullptr };
    struct SeatOffered {
        std::uint32_t name { 0 };
        std::uint32_t version { 0 };
    };
    std::vector<SeatOffered> m_seats; // in the order announced
    wl_seat* m_seat { nullptr };
    std::uint32_t m_seat_name { 0 }; // the bound one's
    zwlr_layer_shell_v1* m_layer_shell { nullptr };
    std::uint32_t m_layer_shell_version { 0 };
    wp_fractional_scale_manager_v1* m_fractional_scale { nullptr };
    wp_viewporter* m_viewporter { nullptr };
    std::vector<std::unique_ptr<Output>> m_outputs; // in the order announced
};

}
