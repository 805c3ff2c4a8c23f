// A click with the pointer on KWin, whose virtual session has no pointer:
// through KWin's fake-input protocol, which KWin offers only to programs
// whose desktop entry asks for it (X-KDE-Wayland-Interfaces).
//
//   kwin_click X Y   (logical pixels on the output)
//
// Binding the protocol gives KWin's seat a pointer; the clients are given a
// moment to take it before the pointer moves and the left button goes down
// and up.
#include "fake-input.h"

#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr std::uint32_t left_button = 0x110; // BTN_LEFT
constexpr std::uint32_t released = 0;
constexpr std::uint32_t pressed = 1;
constexpr std::uint32_t absolute_motion_since = 3;
constexpr auto settle = std::chrono::milliseconds(500); // for the clients to take the new pointer

org_kde_kwin_fake_input* fake_input = nullptr;

void global(void*, wl_registry* registry, std::uint32_t name, char const* interface, std::uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= absolute_motion_since)
        fake_input = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, absolute_motion_since));
}

void global_remove(void*, wl_registry*, std::uint32_t) { }

constexpr wl_registry_listener registry_listener { .global = global, .global_remove = global_remove };

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kwin_click X Y\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "kwin_click: no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, nullptr);
    wl_display_roundtrip(display);
    if (!fake_input) {
        std::fprintf(stderr, "kwin_click: KWin offers this program no fake input (version 3 or later)\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "vigia-pausa tests", "a click on the program's box");
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(settle);
    org_kde_kwin_fake_input_pointer_motion_absolute(
        fake_input, wl_fixed_from_double(std::atof(argv[1])), wl_fixed_from_double(std::atof(argv[2])));
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(settle);
    org_kde_kwin_fake_input_button(fake_input, left_button, pressed);
    org_kde_kwin_fake_input_button(fake_input, left_button, released);
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(settle);
    wl_display_disconnect(display);
}
