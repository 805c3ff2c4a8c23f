// Asks an X11 window to close, as a window manager's close button does (a
// WM_DELETE_WINDOW message): for sway on its X11 backend, where each output
// is a window, this unplugs that output.
//   close_window WINDOW-ID   (on the display DISPLAY names)

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: close_window WINDOW-ID\n");
        return 2;
    }
    char* end = nullptr;
    auto const window = static_cast<Window>(std::strtoul(argv[1], &end, 0));
    if (!end || *end || !window) {
        std::fprintf(stderr, "close_window: not a window id: %s\n", argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "close_window: no X display\n");
        return 1;
    }
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The atom as a client that only looks it up knows it: sway's X11
    // backend does, and on a bare X server, where no window manager has
    // made it, both know it as None.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", True));
    event.xclient.data.l[1] = CurrentTime;
    bool const sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XSync(display, False);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
