/*
 * Turns the events of one Wayland seat into calls on the newest InputTarget. The seat's
 * capabilities event creates or drops the pointer and keyboard proxies, whose listeners all get
 * the SeatInput as their user data. Enter events record the surface that has the pointer or the
 * keyboard; motion, button and key events name no surface, so they are routed through that record
 * and target_of(). Keymap and modifier events feed the layout, which gives each pressed key its
 * symbol.
 */
#include "ui/wayland/SeatInput.h"

#include "ui/wayland/GuardedListener.h"

#include <wayland-client.h>

#include <algorithm>
#include <linux/input-event-codes.h>
#include <unistd.h>

namespace ui::wayland {

namespace {
// Released with the request that came in this version; destroyed before.
constexpr std::uint32_t release_since = 3;

// Wayland sends positions in 1/256 of a pixel, and the fraction is dropped: 2687 (about 10.5)
// becomes 10.
Point logical(std::int32_t x, std::int32_t y)
{
    return { wl_fixed_to_int(x), wl_fixed_to_int(y) };
}

// The release request tells the compositor too, but an older proxy does not know it and can only
// be destroyed on this side. The reference is nulled, so a second call does nothing and the
// callers can test the member to see whether the device exists.
template<class Proxy, class Release, class Destroy>
void let_go(Proxy*& proxy, Release release, Destroy destroy)
{
    if (!proxy)
        return;
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(proxy)) >= release_since)
        release(proxy);
    else
        destroy(proxy);
    proxy = nullptr;
}
}

SeatInput::SeatInput(wl_seat* seat)
{
    set_seat(seat);
}

void SeatInput::set_seat(wl_seat* seat)
{
    // Static because libwayland keeps the pointer to the listener, not a copy.
    static constexpr wl_seat_listener listener {
        .capabilities = guarded<&SeatInput::capabilities>,
        .name = guarded<&SeatInput::seat_name>,
    };
    // This comes before m_pointer_surface is cleared, since the lookup needs it; the old seat's
    // leave event can no longer arrive once its pointer is let go.
    if (auto* target = target_of(m_pointer_surface))
        target->pointer_left();
    let_go(m_pointer, wl_pointer_release, wl_pointer_destroy);
    let_go(m_keyboard, wl_keyboard_release, wl_keyboard_destroy);
    m_pointer_surface = nullptr;
    m_keyboard_surface = nullptr;
    m_seat_has_keyboard = false;
    m_layout.clear();
    m_seat = seat;
    // The new seat's capabilities event then brings the pointer and keyboard. A proxy accepts a
    // listener only once, so each call needs a seat that has none yet.
    if (m_seat)
        wl_seat_add_listener(m_seat, &listener, this);
}

SeatInput::~SeatInput()
{
    // Only the devices obtained here are let go; the seat was handed in and is not destroyed.
    let_go(m_pointer, wl_pointer_release, wl_pointer_destroy);
    let_go(m_keyboard, wl_keyboard_release, wl_keyboard_destroy);
}

void SeatInput::add(InputTarget& target)
{
    // Only the address is kept, so a target has to be removed before it dies. The order of adding
    // decides which one gets input.
    m_targets.push_back(&target);
    take_keyboard();
}

void SeatInput::remove(InputTarget const& target)
{
    // If this was the newest, the one added before it gets input again. The keyboard is kept even
    // when no target is left.
    std::erase(m_targets, &target);
}

// Asks the target for its surface at each event, because that changes when the surface is made
// again. With A added, then B, an event on A's surface finds nothing until B is removed. The null
// check keeps "no surface" from matching a target that has none at the moment.
InputTarget* SeatInput::target_of(wl_surface* surface) const
{
    if (!surface || m_targets.empty() || m_targets.back()->surface() != surface)
        return nullptr;
    return m_targets.back();
}

bool SeatInput::target_in_use() const
{
    return target_of(m_pointer_surface) || target_of(m_keyboard_surface);
}

void SeatInput::capabilities(void* self, wl_seat* seat, std::uint32_t capabilities)
{
    // The events of seat versions above the one bound are never sent: no
    // listener for them (those the library knows of depend on its version).
    static constexpr wl_pointer_listener pointer_listener {
        .enter = guarded<&SeatInput::pointer_enter>,
        .leave = guarded<&SeatInput::pointer_leave>,
        .motion = guarded<&SeatInput::pointer_motion>,
        .button = guarded<&SeatInput::pointer_button>,
        .axis = guarded<&SeatInput::pointer_axis>,
        .frame = guarded<&SeatInput::pointer_frame>,
        .axis_source = guarded<&SeatInput::pointer_axis_source>,
        .axis_stop = guarded<&SeatInput::pointer_axis_stop>,
        .axis_discrete = guarded<&SeatInput::pointer_axis_discrete>,
#ifdef WL_POINTER_AXIS_VALUE120_SINCE_VERSION
        .axis_value120 = nullptr,
#endif
#ifdef WL_POINTER_AXIS_RELATIVE_DIRECTION_SINCE_VERSION
        .axis_relative_direction = nullptr,
#endif
    };
    auto& input = *static_cast<SeatInput*>(self);
    // The event carries the full set of capabilities, not what changed, so it may repeat a pointer
    // already held; a second one is not created then.
    bool const has_pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    if (has_pointer && !input.m_pointer) {
        input.m_pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(input.m_pointer, &pointer_listener, &input);
    } else if (!has_pointer) {
        let_go(input.m_pointer, wl_pointer_release, wl_pointer_destroy);
        input.m_pointer_surface = nullptr;
    }
    // Remembered because the first target may be added long after this event, and add() then needs
    // to know.
    input.m_seat_has_keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    if (input.m_seat_has_keyboard) {
        input.take_keyboard();
    } else {
        let_go(input.m_keyboard, wl_keyboard_release, wl_keyboard_destroy);
        input.m_keyboard_surface = nullptr;
        // The keymap belonged to the keyboard that went; the next one sends its own.
        input.m_layout.clear();
    }
}

void SeatInput::take_keyboard()
{
    static constexpr wl_keyboard_listener keyboard_listener {
        .keymap = guarded<&SeatInput::keyboard_keymap>,
        .enter = guarded<&SeatInput::keyboard_enter>,
        .leave = guarded<&SeatInput::keyboard_leave>,
        .key = guarded<&SeatInput::keyboard_key>,
        .modifiers = guarded<&SeatInput::keyboard_modifiers>,
        .repeat_info = guarded<&SeatInput::keyboard_repeat_info>,
    };
    // Reached from both add() and capabilities(), so the keyboard is requested by whichever comes
    // last, and only once.
    if (m_keyboard || !m_seat_has_keyboard || m_targets.empty())
        return;
    m_keyboard = wl_seat_get_keyboard(m_seat);
    wl_keyboard_add_listener(m_keyboard, &keyboard_listener, this);
}

void SeatInput::pointer_enter(void* self, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, std::int32_t x, std::int32_t y)
{
    auto& input = *static_cast<SeatInput*>(self);
    input.m_pointer_surface = surface;
    // Runs for every surface entered, target or not, and before the target hears of it: the
    // protocol wants the pointer's image set with the serial of this event.
    if (input.on_pointer_entered)
        input.on_pointer_entered(pointer, serial, surface);
    if (auto* target = input.target_of(surface))
        target->pointer_moved(logical(x, y));
}

void SeatInput::pointer_leave(void* self, wl_pointer*, std::uint32_t, wl_surface* surface)
{
    auto& input = *static_cast<SeatInput*>(self);
    // The surface can be null here if it was destroyed before the event was dispatched; the lookup
    // then finds no target.
    if (auto* target = input.target_of(surface))
        target->pointer_left();
    input.m_pointer_surface = nullptr;
}

void SeatInput::pointer_motion(void* self, wl_pointer*, std::uint32_t, std::int32_t x, std::int32_t y)
{
    auto& input = *static_cast<SeatInput*>(self);
    if (auto* target = input.target_of(input.m_pointer_surface))
        target->pointer_moved(logical(x, y));
}

void SeatInput::pointer_button(void* self, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button, std::uint32_t state)
{
    auto& input = *static_cast<SeatInput*>(self);
    // Other buttons are dropped here, both their press and their release.
    if (button != BTN_LEFT)
        return;
    if (auto* target = input.target_of(input.m_pointer_surface))
        target->pointer_button(state == WL_POINTER_BUTTON_STATE_PRESSED);
}

void SeatInput::keyboard_keymap(void* self, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size)
{
    auto& layout = static_cast<SeatInput*>(self)->m_layout;
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1)
        layout.load(fd, size);
    else
        layout.clear();
    // The descriptor belongs to the receiver of the event, so it is closed for either format, and
    // load() must not close it itself.
    close(fd);
}

void SeatInput::keyboard_enter(void* self, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*)
{
    auto& input = *static_cast<SeatInput*>(self);
    input.m_keyboard_surface = surface;
    if (auto* target = input.target_of(surface))
        target->keyboard_changed(true);
}

void SeatInput::keyboard_leave(void* self, wl_keyboard*, std::uint32_t, wl_surface* surface)
{
    auto& input = *static_cast<SeatInput*>(self);
    // Cleared before the target is told, so that target_in_use() no longer counts the keyboard if
    // called from there.
    input.m_keyboard_surface = nullptr;
    if (auto* target = input.target_of(surface))
        target->keyboard_changed(false);
}

void SeatInput::keyboard_modifiers(void* self, wl_keyboard*, std::uint32_t, std::uint32_t held, std::uint32_t latched, std::uint32_t locked, std::uint32_t layout)
{
    // Kept up to date whether or not a target has the keyboard, as the symbol of the next key
    // depends on it.
    static_cast<SeatInput*>(self)->m_layout.set_modifiers(held, latched, locked, layout);
}

void SeatInput::keyboard_key(void* self, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state)
{
    auto& input = *static_cast<SeatInput*>(self);
    // Releases are ignored, and no repeat is generated here, so a key held down counts as one
    // press.
    if (state != WL_KEYBOARD_KEY_STATE_PRESSED)
        return;
    if (auto* target = input.target_of(input.m_keyboard_surface))
        target->key_pressed(input.m_layout.symbol(key));
}

}
