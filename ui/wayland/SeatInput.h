#pragma once
// The seat's pointer and keyboard, handed to the program's surfaces that
// take input. Only the newest of them takes any: while a newer box is open,
// an older one takes none. When the seat goes, input comes from the one
// the compositor announces next. The keyboard (and its keymap) is asked for
// only once a surface that takes input is added: the strip alone has none.

#include "ui/Types.h"
#include "ui/wayland/KeyboardLayout.h"

#include <cstdint>
#include <functional>
#include <vector>

struct wl_array;
struct wl_keyboard;
struct wl_pointer;
struct wl_seat;
struct wl_surface;

namespace ui::wayland {

class InputTarget {
public:
    virtual ~InputTarget() = default;
    // The surface it shows now (another one once it is made again).
    virtual wl_surface* surface() const = 0;
    // Where the pointer is, in logical pixels from the surface's corner.
    virtual void pointer_moved(Point) = 0;
    virtual void pointer_left() = 0;
    // The primary button went down or up.
    virtual void pointer_button(bool pressed) = 0;
    // A key went down while the surface had the keyboard: the symbol it
    // stands for in the user's layout (XKB_KEY_NoSymbol for none).
    virtual void key_pressed(xkb_keysym_t) = 0;
    // The surface got or lost the keyboard.
    virtual void keyboard_changed(bool /*has_keyboard*/) {}
};

class SeatInput {
public:
    explicit SeatInput(wl_seat*);
    ~SeatInput();
    SeatInput(SeatInput const&) = delete;
    SeatInput& operator=(SeatInput const&) = delete;

    // Takes input from another seat (none: null), letting go of the
    // pointer and keyboard of the one before.
    void set_seat(wl_seat*);

    // Events on the target's surface go to it while it is the newest.
    void add(InputTarget&);
    void remove(InputTarget const&);

    // Whether a target has the pointer over it or the keyboard.
    bool target_in_use() const;

    // The pointer entered one of the program's surfaces (the serial of that
    // event), to be given its image there.
    std::function<void(wl_pointer*, std::uint32_t serial, wl_surface*)> on_pointer_entered;

private:
    static void capabilities(void* self, wl_seat*, std::uint32_t capabilities);
    static void seat_name(void*, wl_seat*, char const*) {}
    static void pointer_enter(void* self, wl_pointer*, std::uint32_t serial, wl_surface*, std::int32_t x, std::int32_t y);
    static void pointer_leave(void* self, wl_pointer*, std::uint32_t serial, wl_surface*);
    static void pointer_motion(void* self, wl_pointer*, std::uint32_t time, std::int32_t x, std::int32_t y);
    static void pointer_button(void* self, wl_pointer*, std::uint32_t serial, std::uint32_t time, std::uint32_t button, std::uint32_t state);
    static void pointer_axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, std::int32_t) {}
    static void pointer_frame(void*, wl_pointer*) {}
    static void pointer_axis_source(void*, wl_pointer*, std::uint32_t) {}
    static void pointer_axis_stop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
    static void pointer_axis_discrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
    static void keyboard_keymap(void* self, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size);
    static void keyboard_enter(void* self, wl_keyboard*, std::uint32_t serial, wl_surface*, wl_array* keys);
    static void keyboard_leave(void* self, wl_keyboard*, std::uint32_t serial, wl_surface*);
    static void keyboard_key(void* self, wl_keyboard*, std::uint32_t serial, std::uint32_t time, std::uint32_t key, std::uint32_t state);
    static void keyboard_modifiers(void* self, wl_keyboard*, std::uint32_t serial, std::uint32_t held, std::uint32_t latched, std::uint32_t locked, std::uint32_t layout);
    static void keyboard_repeat_info(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
    // The target of events on this surface: the newest one's, else none.
    InputTarget* target_of(wl_surface*) const;
    // Asks for the keyboard, when the seat has one and a target needs it.
    void take_keyboard();

    wl_seat* m_seat { nullptr };
    wl_pointer* m_pointer { nullptr };
    wl_keyboard* m_keyboard { nullptr };
    bool m_seat_has_keyboard { false };
    KeyboardLayout m_layout;
    std::vector<InputTarget*> m_targets; // oldest first
    wl_surface* m_pointer_surface { nullptr };
    wl_surface* m_keyboard_surface { nullptr };
};

}
